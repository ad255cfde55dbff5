#pragma once

// How a long-running program's allocator gives memory back. The C library's allocator keeps
// freed memory for reuse, and by default it learns from what is freed: once a block of 10 MB that
// it had mapped on its own is freed, it serves blocks up to that size from its heaps instead,
// and trims a heap only when twice that much lies free at its top. Every thread that allocates
// also gets a heap (an arena) of its own, up to eight per core. A program with a pool of threads
// that now and then read a large answer thus keeps about one such answer per thread, for good.
//
// `RichteEin` fixes those limits once, before the program starts its threads: blocks from
// `GrosserBlock` up are mapped on their own and unmapped when freed, free memory at a heap's top
// above `Trimmgrenze` goes back at once, and all threads share at most `HoechsteArenen` heaps.
// Only the GNU C library has these knobs; elsewhere this does nothing.

#include <cstddef>

namespace orvane::plattform {

class Speicherhaushalt {
public:
    static constexpr std::size_t GrosserBlock = std::size_t{128} << 10;
    static constexpr std::size_t Trimmgrenze = std::size_t{1} << 20;
    static constexpr int HoechsteArenen = 2;

    // True when the allocator took the limits.
    static bool RichteEin() noexcept;
};

}  // namespace orvane::plattform
