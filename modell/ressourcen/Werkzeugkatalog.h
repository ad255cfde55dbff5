#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/ClaudeSoll.h"
#include "modell/ressourcen/PruefEintrag.h"
#include "modell/ressourcen/WerkzeugEintrag.h"

namespace orvane::modell {

// The signed tool catalogue "steuerhof-werkzeuge.json" of a repository, as Werkzeugpflege::Lies
// reads it.
struct Werkzeugkatalog {
    // In file order; device tools appended by MitGeraeten.
    Liste<WerkzeugEintrag> Werkzeuge{};
    Liste<PruefEintrag> Pruefungen{};
    // Null when the file has no usable "claude" object.
    std::optional<ClaudeSoll> Claude{};
    // The file's text and its trimmed signature; the reading caller sets both.
    std::optional<std::string> Text{};
    std::optional<std::string> Signatur{};

    ORVANE_DATENSATZ(Werkzeugkatalog, Werkzeuge, Pruefungen, Claude, Text, Signatur)
};

}  // namespace orvane::modell
