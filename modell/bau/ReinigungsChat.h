#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Text.h"

namespace orvane::modell {

// One chat of a project as the central service lists it for the clean-up; never written as JSON.
struct ReinigungsChat {
    std::string Sitzung{};
    // False once the chat's state is "Beendet".
    bool Aktiv = false;
    std::optional<std::string> Ordner{};
    std::optional<std::string> Zweig{};
    // "?" when the list names none.
    std::string Rechner{};

    ORVANE_DATENSATZ(ReinigungsChat, Sitzung, Aktiv, Ordner, Zweig, Rechner)
    ORVANE_BERECHNET(Kurz())

    std::string Kurz() const { return std::string(plattform::Text::Anfang(Sitzung, 8)); }
};

}  // namespace orvane::modell
