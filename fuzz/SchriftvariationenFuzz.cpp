// The variation-settings text: any text reads without failing, and every value read is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/text/Schriftvariationen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const auto werte = orvane::ui::Schriftvariationen::Lies(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    for (const auto& [tag, wert] : *werte)
        if (tag.size() != 4 || !std::isfinite(wert)) std::abort();
    return 0;
}
