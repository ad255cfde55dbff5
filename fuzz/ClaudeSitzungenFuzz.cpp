// Session files that Claude Code writes (and may be rewriting while they are read): reading never
// raises, and a session always has an id.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kunde/ClaudeSitzungen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    auto sitzung = orvane::kunde::ClaudeSitzungen::AusText(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (sitzung && sitzung->SitzungsId.empty()) std::abort();
    return 0;
}
