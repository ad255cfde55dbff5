#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Recht.h"

namespace orvane::modell {

// A stored invitation of the central service; it keeps a hash, never the code. Part of the JSON
// form only.
struct Einladung {
    std::string Id{};
    std::string Hash{};
    std::string Person{};
    std::optional<std::string> Rechner{};
    // Repository "besitzer/repo" -> the right to grant.
    Tabelle<Recht> Rechte{};
    plattform::DatumZeit Erstellt{};
    plattform::DatumZeit Ablauf{};
    // Redemptions allowed and made.
    std::int32_t Erlaubt = 0;
    std::int32_t Eingeloest = 0;
    bool Widerrufen = false;
    std::string ErstelltVon{};

    ORVANE_DATENSATZ(Einladung, Id, Hash, Person, Rechner, Rechte, Erstellt, Ablauf, Erlaubt, Eingeloest, Widerrufen,
                     ErstelltVon)
};

}  // namespace orvane::modell
