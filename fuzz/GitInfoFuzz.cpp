// The worktree list from git's porcelain output: never raises, and never lists the folder asked
// about or an entry with a NUL in it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kunde/GitInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    for (const auto& pfad : orvane::kunde::GitInfo::Worktrees(text, "/w/haupt")) {
        if (pfad.find('\0') != std::string::npos || pfad == "/w/haupt") std::abort();
    }
    return 0;
}
