#pragma once

// Test results in the TRX format (the XML of a test run, one file per run) condensed into a
// PruefAuswertung. The reader never fails on what a test run produced: a file that cannot be
// loaded counts as one red test that names the file, and names and messages are bounded.
// Documents are read without DTD processing or entity expansion.

#include <filesystem>
#include <string>
#include <vector>

#include "modell/bau/PruefAuswertung.h"

namespace orvane::modell {

class TrxAuswertung {
public:
    // One TRX document: the name shown when it is unreadable, and its bytes.
    struct Dokument {
        std::string Name{};
        std::string Inhalt{};
    };

    // Bounds of what one red test keeps, in UTF-16 code units.
    static constexpr std::size_t NameHoechstens = 500;
    static constexpr std::size_t MeldungHoechstens = 2000;

    // The files in the order given; an unreadable one is named by its file name without folder.
    static PruefAuswertung Lies(const std::vector<std::filesystem::path>& dateien);
    static PruefAuswertung Lies(const std::vector<Dokument>& dokumente);
};

}  // namespace orvane::modell
