#include "plattform/GrosseSeiten.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvane::plattform {

void RateGrosseSeiten(void* anfang, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the buffer: the advice applies to whole pages of the mapping.
    constexpr std::uintptr_t Seite = std::uintptr_t{2} << 20;
    const auto a = reinterpret_cast<std::uintptr_t>(anfang);
    const std::uintptr_t von = (a + Seite - 1) & ~(Seite - 1), bis = (a + bytes) & ~(Seite - 1);
    if (bytes < Seite || bis <= von) return;
    // Failure only means the pages stay small.
    (void)madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
    (void)anfang;
    (void)bytes;
#endif
}

}  // namespace orvane::plattform
