// The overview put into a roadmap: any roadmap and block text works, and without CR the block
// stands in the result as one piece. Input: roadmap, a NUL byte, block.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/mcp/PlanMarkdown.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    std::size_t trenner = text.find('\0');
    std::string roadmap = text.substr(0, trenner);
    std::string block = trenner == std::string::npos ? "<!-- steuerhof:uebersicht -->\nx\n<!-- /steuerhof:uebersicht -->"
                                                     : text.substr(trenner + 1);
    std::string ergebnis = PlanMarkdown::Einsetzen(roadmap, block);
    if (text.find('\r') == std::string::npos) {
        std::string kern = block;
        while (!kern.empty() && kern.back() == '\n') kern.pop_back();
        if (ergebnis.find(kern) == std::string::npos) std::abort();
    }
    return 0;
}
