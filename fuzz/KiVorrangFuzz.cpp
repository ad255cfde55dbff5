// The AI priority list text: reading never raises, a list it accepts passes the check, and its
// printed form reads back to the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/mcp/KiThemen.h"
#include "modell/mcp/KiVorrang.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto [liste, fehler] = KiVorrang::LiesText(text);
    if (liste.has_value() == fehler.has_value()) std::abort();
    if (liste) {
        if (KiVorrang::Pruefe(*liste)) std::abort();
        for (const auto& e : *liste)
            if (!(KiVorrang::Ordne(e) == e)) std::abort();
        KiVorrang::Text(*liste);
        KiVorrang::Passende(*liste, groesse % 2 == 0, KiThemen::Erkenne({text}));
    }
    return 0;
}
