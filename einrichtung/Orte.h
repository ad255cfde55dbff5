#pragma once

// The per-user places of the setup program on one computer: where the programs, the settings, the
// command links, the plugin, the start entry and the home folder are. Computed once at start and
// handed around; nothing else builds these paths.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::einrichtung {

struct Orte {
    // The program root: program copies, plugin, the release store "fassungen", "stand.json".
    std::string Programme{};
    std::string Einstellungen{};
    // Where the programs are made callable by name.
    std::string Verweise{};
    std::string Plugin{};
    // The setup program's entry in the system's program menu.
    std::string Startpunkt{};
    std::string Heim{};

    // The settings file "steuerhof.json" in `Einstellungen`.
    std::string Datei() const;

    ORVANE_DATENSATZ(Orte, Programme, Einstellungen, Verweise, Plugin, Startpunkt, Heim)
    ORVANE_BERECHNET(Datei())

    // The running computer's places, with the settings folder that the helper and the other
    // programs read.
    static Orte Aktuell();
    // The places of a system kind (0 Windows, 1 macOS, anything else Linux). On Windows a missing
    // roaming or local folder is derived from `heim`; elsewhere both are not used.
    static Orte Fuer(int systemart, std::string_view heim, const std::optional<std::string>& roaming = std::nullopt,
                     const std::optional<std::string>& lokal = std::nullopt);
    // The parts joined with `trenner`: the first loses trailing "/" and "\", the others leading
    // and trailing ones.
    static std::string Pfad(char trenner, std::initializer_list<std::string_view> teile);
};

}  // namespace orvane::einrichtung
