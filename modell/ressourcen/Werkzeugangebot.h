#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugquelle.h"

namespace orvane::modell {

// A developer tool that the operator can assign to computers.
struct Werkzeugangebot {
    // Offer changes, findings and catalogue entries refer to the offer by this name.
    std::string Name{};
    std::string Anzeige{};
    // One of Geraetepflege::Gruppen.
    std::string Gruppe{};
    // One of Geraetepflege::Wege; null: the tool is only detected.
    std::optional<std::string> Weg{};
    Liste<Werkzeugquelle> Quellen{};
    // Package name (npm, pip) or Arduino core identifier.
    std::optional<std::string> Paket{};
    // Program file per system: "alle", or "windows", "osx" and "linux".
    Tabelle<std::string> Programm{};
    // Command that prints the installed version, program first.
    Liste<std::string> Abfrage{};
    // Text that the relevant line of the query output contains.
    std::optional<std::string> AbfrageFilter{};
    // Version requests the operator can choose, in display order; null: only the newest.
    Liste<std::string> Fassungen{};
    std::optional<std::string> Hinweis{};
    // Licence text the operator accepts by assigning the tool.
    std::optional<std::string> Lizenz{};
    // Additional package index (Arduino board-manager index).
    std::optional<std::string> Index{};
    // "vorgabe" for the built-in offers.
    std::string Herkunft = "vorgabe";
    // Systems on which the tool is offered; null: all.
    Liste<std::string> Systeme{};
    // Command name where it differs from the program file.
    std::optional<std::string> Befehl{};

    ORVANE_DATENSATZ(Werkzeugangebot, Name, Anzeige, Gruppe, Weg, Quellen, Paket, Programm, Abfrage, AbfrageFilter,
                     Fassungen, Hinweis, Lizenz, Index, Herkunft, Systeme, Befehl)
};

}  // namespace orvane::modell
