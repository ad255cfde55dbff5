// The trust list vertraut.json: reading may only fail with the JSON reader's JsonFehler, and a
// list that was read writes a text that reads back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kunde/Vertrauen.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
    kunde::Vertrauen::Eintraege eintraege;
    try {
        eintraege = kunde::Vertrauen::AusText(text);
    } catch (const plattform::JsonFehler&) {
        return 0;
    }
    if (kunde::Vertrauen::AusText(kunde::Vertrauen::AlsText(eintraege)) != eintraege) std::abort();
    return 0;
}
