#pragma once

// Advice to the kernel that a large buffer about to be written should be backed by huge pages
// where the system allows it (Linux transparent huge pages in "madvise" mode): one page fault and
// one TLB entry per 2 MiB instead of per 4 KiB. Only advice: contents and validity are unchanged,
// and where the system has no such pages, or the range is too small, nothing happens.

#include <cstddef>
#include <memory>
#include <vector>

namespace orvane::plattform {

void RateGrosseSeiten(void* anfang, std::size_t bytes) noexcept;

// Whether the system gives transparent huge pages on advice (or always).
bool SystemGibtGrosseSeiten() noexcept;

// For programs whose heap holds a large tree of small objects that is walked often (the UI's
// elements and their value stores): starts the program once more, at once, with the C library
// told to back its heap with huge pages, where the system gives them on advice. With small pages
// a walk over such a tree waits on the TLB for most objects it visits. Returns in the started
// program, with the environment as the caller had it, so that children do not inherit the advice;
// returns at once where the C library cannot take the advice, the system has no such pages, the
// caller set the advice itself, or the start fails. Call it first in main, before any thread.
void StarteMitGrossenSeiten(char** argv) noexcept;

// n elements whose pages were advised before their first touch: value-initialised with the
// standard allocator, or as the given allocator constructs them (one that default-initialises
// leaves floats unwritten, for planes that are overwritten anyway).
template <typename T, typename Allokator = std::allocator<T>>
std::vector<T, Allokator> GrosserVektor(std::size_t n) {
    std::vector<T, Allokator> v;
    v.reserve(n);
    RateGrosseSeiten(v.data(), n * sizeof(T));
    v.resize(n);
    return v;
}

}  // namespace orvane::plattform
