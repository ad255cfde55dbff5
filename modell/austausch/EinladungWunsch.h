#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Recht.h"

namespace orvane::modell {

// The wish to create an invitation. Part of the JSON form only.
struct EinladungWunsch {
    std::string Person{};
    std::optional<std::string> Rechner{};
    Tabelle<Recht> Rechte{};
    // How long the invitation stays valid.
    plattform::Dauer Gueltig{};
    // Redemptions allowed.
    std::int32_t Erlaubt = 0;

    ORVANE_DATENSATZ(EinladungWunsch, Person, Rechner, Rechte, Gueltig, Erlaubt)
};

}  // namespace orvane::modell
