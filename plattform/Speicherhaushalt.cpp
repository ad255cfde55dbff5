#include "plattform/Speicherhaushalt.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvane::plattform {

bool Speicherhaushalt::RichteEin() noexcept {
#if defined(__GLIBC__)
    // Setting either threshold by hand also ends its sliding adjustment.
    const bool block = mallopt(M_MMAP_THRESHOLD, static_cast<int>(GrosserBlock)) == 1;
    const bool trimm = mallopt(M_TRIM_THRESHOLD, static_cast<int>(Trimmgrenze)) == 1;
    const bool arenen = mallopt(M_ARENA_MAX, HoechsteArenen) == 1;
    return block && trimm && arenen;
#else
    return false;
#endif
}

}  // namespace orvane::plattform
