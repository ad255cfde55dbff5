// The model list of a local model server: valid identifiers come out, or JsonFehler for a body
// that is no JSON; nothing else escapes. The first byte picks the server's list form.
#include <cstdint>
#include <string_view>

#include "helfer/ki/KiWerkzeuge.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
    try {
        helfer::KiWerkzeuge::Modellliste(daten[0] & 1 ? "ollama" : "lmstudio", text);
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
