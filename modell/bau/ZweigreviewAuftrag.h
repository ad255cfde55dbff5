#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The branch-review part of an AI job input.
struct ZweigreviewAuftrag {
    // Begins the commit message.
    std::string Kennung{};
    // The commit subject when the reviewer names none.
    std::string Titel{};
    std::string Bereich{};
    std::string Zweig{};
    // The commit reported as finished.
    std::optional<std::string> Commit{};
    std::int32_t Runde = 0;
    // The author's completion note; the check command comes from it.
    std::optional<std::string> Fertig{};
    std::string Autor{};
    Liste<std::string> FruehereBefunde{};

    ORVANE_DATENSATZ(ZweigreviewAuftrag, Kennung, Titel, Bereich, Zweig, Commit, Runde, Fertig, Autor,
                     FruehereBefunde)
};

}  // namespace orvane::modell
