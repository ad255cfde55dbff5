// Test result files that a test run produced: the evaluation never fails and keeps its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/bau/TrxAuswertung.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    modell::TrxAuswertung::Dokument dokument{"f.trx", std::string(reinterpret_cast<const char*>(daten), groesse)};
    auto a = modell::TrxAuswertung::Lies(std::vector<modell::TrxAuswertung::Dokument>{dokument});
    if (a.Rot < 0 || a.Bestanden < 0 || a.Uebersprungen < 0) std::abort();
    if (!a.Rote || a.Rote->size() > modell::PruefAuswertung::RoteHoechstens) std::abort();
    if (a.Rote->size() > static_cast<std::size_t>(a.Rot)) std::abort();
    return 0;
}
