/*
 * Formats the three counters of a test run as one German line for reading.
 */
#include "modell/bau/PruefAuswertung.h"

namespace orvane::modell {

std::string PruefAuswertung::Zahlen() const {
    return std::to_string(Bestanden) + " bestanden · " + std::to_string(Rot) + " rot · " +
           std::to_string(Uebersprungen) + " übersprungen";
}

}  // namespace orvane::modell
