#pragma once

#include <cstdint>

namespace orvane::helfer {

// kill(2) for the process trap: a negative id addresses the process group of that id. Errors
// (gone, no right) are ignored; the trap's next pass tries again.
struct Gruppenlauf {
    static void Signal(std::int32_t pid, int signal);
};

}  // namespace orvane::helfer
