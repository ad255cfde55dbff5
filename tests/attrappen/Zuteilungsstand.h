#pragma once

// The allocation count of Zuteilungszaehler.h, for the further source files of a test program
// that includes that header in one of its files. Alone it counts nothing.

#include <atomic>

namespace orvane::attrappen {
inline std::atomic<long> Zuteilungen{0};
}  // namespace orvane::attrappen
