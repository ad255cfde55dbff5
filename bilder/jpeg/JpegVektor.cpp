/*
 * Asks the processor for AVX2 once, during static initialization; builds without the vector forms
 * answer false.
 */
#include "bilder/jpeg/JpegVektor.h"

namespace orvane::bilder::jpeg {

namespace {

bool Erkenne() {
#if ORVANE_JPEG_AVX2
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

bool JpegVektor::Avx2 = Erkenne();

}  // namespace orvane::bilder::jpeg
