// The input of a roadmap-release order comes from the central service: reading never raises,
// and an accepted input names a valid product and release number.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/RoadmapFassung.h"
#include "modell/arbeit/Versionsregeln.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto eingabe = RoadmapFassung::Lies(text);
    if (eingabe && (!Versionsregeln::Produkt(eingabe->Produkt) || !Versionsregeln::Teile(eingabe->Nummer)))
        std::abort();
    return 0;
}
