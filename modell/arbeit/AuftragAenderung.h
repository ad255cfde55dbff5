#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/AuftragsbildEingang.h"

namespace orvane::modell {

// A change of an operator order.
struct AuftragAenderung {
    std::string Projekt{};
    std::string Bereich{};
    std::string Titel{};
    std::string Beschreibung{};
    std::optional<std::string> Fertig{};
    bool Vorrang = false;
    Liste<AuftragsbildEingang> NeueBilder{};
    // Numbers (Auftragsbild.Nr) of the images to remove.
    Liste<std::int64_t> WegBilder{};

    ORVANE_DATENSATZ(AuftragAenderung, Projekt, Bereich, Titel, Beschreibung, Fertig, Vorrang, NeueBilder, WegBilder)
};

}  // namespace orvane::modell
