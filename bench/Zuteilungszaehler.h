#pragma once

// Counts every allocation of a benchmark program through the replaced global operator new, so a
// benchmark can report allocations per frame or event. Include it in one source file of a
// benchmark program only.

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace orvane::bench {
inline std::atomic<long long> zuteilungen{0};
}  // namespace orvane::bench

void* operator new(std::size_t n) {
    orvane::bench::zuteilungen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
