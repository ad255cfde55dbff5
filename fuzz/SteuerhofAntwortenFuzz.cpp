// The service answers that the coordination tools read by hand: the other tasks a close reports,
// and the bodies of a refused claim and a refused main lock. Any body gives a text or a JSON
// error, nothing else.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), laenge);
    try {
        const auto wert = plattform::Json::Lies(inhalt);
        // A null item is left out, never shown as "null"; the string "null" is a text like any other.
        std::size_t nullTexte = 0;
        if (wert.is_object() && wert.contains("weitere") && wert["weitere"].is_array())
            for (const auto& e : wert["weitere"])
                if (e.is_string() && e.get<std::string>() == "null") ++nullTexte;
        for (const auto& text : mcp::SteuerhofWerkzeuge::Weitere(wert)) {
            if (text == "null" && nullTexte-- == 0) std::abort();
        }
    } catch (const plattform::JsonFehler&) {
    }
    try {
        if (!mcp::SteuerhofWerkzeuge::Belegt("6s.3", inhalt).starts_with("BELEGT: 6s.3 gehört Chat ")) std::abort();
    } catch (const plattform::JsonFehler&) {
    }
    try {
        if (!mcp::SteuerhofWerkzeuge::Warten(inhalt).starts_with("WARTEN: main ")) std::abort();
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
