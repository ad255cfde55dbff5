#pragma once

// Asks the processor to fetch the first bytes of an object that is about to be visited. Walks over
// a tree of heap objects otherwise wait for each object in turn; a fetch started one step ahead
// overlaps that wait with the current step's work. Reads nothing and has no effect on results.

#include <cstddef>

namespace orvane::ui {

template <std::size_t Bytes = 128>
inline void Vorabruf(const void* objekt) {
    if (objekt == nullptr) return;
    const char* p = static_cast<const char*>(objekt);
    for (std::size_t b = 0; b < Bytes; b += 64) {
#if defined(__x86_64__) || defined(__i386__)
        // The builtin is dropped by the compiler in some of the walks; the instruction is kept.
        asm volatile("prefetcht0 %0" : : "m"(p[b]));
#else
        __builtin_prefetch(p + b);
#endif
    }
}

}  // namespace orvane::ui
