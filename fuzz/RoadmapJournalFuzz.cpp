// One line of the offline roadmap journal as the replay reads it: any text gives an entry or
// none, never an error; an entry always names its task, and a state change always has a state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mcp/werkzeuge/RoadmapWerkzeuge.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view zeile(reinterpret_cast<const char*>(daten), groesse);
    const auto eintrag = mcp::RoadmapWerkzeuge::Journalzeile(zeile);
    if (eintrag && !eintrag->Aufgabe) std::abort();
    if (eintrag && eintrag->Art != "neu" && !eintrag->Stand) std::abort();
    return 0;
}
