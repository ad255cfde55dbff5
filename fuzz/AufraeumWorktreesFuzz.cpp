// git's porcelain worktree list as the clean-up check reads it: never fails, and every branch
// it maps has a name and a folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mcp/werkzeuge/AufraeumWerkzeuge.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    for (const auto& [zweig, ordner] : mcp::AufraeumWerkzeuge::Worktrees(text)) {
        if (zweig.find('\n') != std::string::npos || ordner.find('\n') != std::string::npos) std::abort();
        (void)mcp::AufraeumWerkzeuge::Norm(ordner);
    }
    return 0;
}
