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
