// The release number read from a version file of a repository (any text, also from origin/main).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mcp/werkzeuge/FassungsWerkzeuge.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    try {
        const auto fassung = orvane::mcp::FassungsWerkzeuge::FassungAus(text, "fuzz");
        if (fassung.empty()) __builtin_trap();
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::AbbruchFehler&) {
    }
    return 0;
}
