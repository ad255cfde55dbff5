// The answer body of the analyst's change and withdrawal requests as the tools show it: any
// bytes give a text, never an error, and never a longer text than the body.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mcp/werkzeuge/RoadmapWerkzeuge.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    const auto text = mcp::RoadmapWerkzeuge::AnalystText(inhalt);
    if (text.size() > inhalt.size()) std::abort();
    return 0;
}
