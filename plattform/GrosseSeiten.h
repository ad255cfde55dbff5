#pragma once

// Advice to the kernel that a large buffer about to be written should be backed by huge pages
// where the system allows it (Linux transparent huge pages in "madvise" mode): one page fault and
// one TLB entry per 2 MiB instead of per 4 KiB. Only advice: contents and validity are unchanged,
// and where the system has no such pages, or the range is too small, nothing happens.

#include <cstddef>
#include <vector>

namespace orvane::plattform {

void RateGrosseSeiten(void* anfang, std::size_t bytes) noexcept;

// n value-initialised elements whose pages were advised before their first touch.
template <typename T>
std::vector<T> GrosserVektor(std::size_t n) {
    std::vector<T> v;
    v.reserve(n);
    RateGrosseSeiten(v.data(), n * sizeof(T));
    v.resize(n);
    return v;
}

}  // namespace orvane::plattform
