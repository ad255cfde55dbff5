#pragma once

#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "plattform/Text.h"

namespace orvane::mcp {

// One chat of the service's chat list as the ownership checks of the MCP tools see it.
struct Besitzer {
    // Never empty.
    std::string Sitzung{};
    // As the service names it; empty when it sends none.
    std::string Zustand{};
    std::optional<std::string> Ordner{};
    std::optional<std::string> Zweig{};
    std::optional<std::string> Aufgabe{};
    // "?" when the service names none.
    std::string Rechner{};

    ORVANE_DATENSATZ(Besitzer, Sitzung, Zustand, Ordner, Zweig, Aufgabe, Rechner)
    ORVANE_BERECHNET(Kurz(), Aktiv())

    std::string Kurz() const { return std::string(plattform::Text::Anfang(Sitzung, 8)); }
    bool Aktiv() const { return Zustand != "Beendet"; }
};

}  // namespace orvane::mcp
