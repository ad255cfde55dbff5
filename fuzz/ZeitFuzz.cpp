// ISO 8601 texts of date-times, durations and times of day: reading may only fail with
// FormatFehler, and what was read writes back to a text that reads to the same value.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plattform/Fehler.h"
#include "plattform/Zeit.h"

using namespace orvane::plattform;

namespace {

template <class T>
void Pruefe(std::string_view text) {
    try {
        auto wert = T::LiesIso(text);
        auto zurueck = T::LiesIso(wert.Iso());
        if (!(zurueck == wert) || zurueck.Iso() != wert.Iso()) std::abort();
    } catch (const FormatFehler&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    Pruefe<DatumZeit>(text);
    Pruefe<Dauer>(text);
    Pruefe<Uhrzeit>(text);
    return 0;
}
