#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One build rule of a repository's rules file. Only Bauvorschriften::Lies makes it; it has no
// JSON form of its own.
struct Bauvorschrift {
    std::string Name{};
    // "osx", "linux" or "windows".
    std::string System{};
    // Working folder of the command relative to the repository root.
    std::string Ordner = ".";
    // Program, then its arguments one by one; never empty.
    Liste<std::string> Befehl{};
    // File patterns relative to the repository root; never empty.
    Liste<std::string> Ergebnisse{};
    std::int32_t ZeitlimitMinuten = 0;
    // Folder of the ordering repository into which results are fetched, each under its own
    // file name; without it each result lands under its relative result name.
    std::optional<std::string> Ziel{};
    // "bauen" or "pruefen".
    std::string Art = "bauen";
    bool Anzeige = false;
    // Rules whose permission covers this one; null when the file names none.
    Liste<std::string> FreigabeWie{};
    // A release rule, named "fassung-" followed by the product.
    bool Fassung = false;

    ORVANE_DATENSATZ(Bauvorschrift, Name, System, Ordner, Befehl, Ergebnisse, ZeitlimitMinuten, Ziel, Art, Anzeige,
                     FreigabeWie, Fassung)
};

}  // namespace orvane::modell
