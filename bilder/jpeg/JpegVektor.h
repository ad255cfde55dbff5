#pragma once

// Whether the decoder's hot loops take their AVX2 forms. Each vector form gives exactly the bytes
// of its scalar reference, which stays the path on processors without AVX2 and off x86-64.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_JPEG_AVX2 1
#else
#define ORVANE_JPEG_AVX2 0
#endif

namespace orvane::bilder::jpeg {

struct JpegVektor {
    // Set at start from the processor; tests clear it to compare with the scalar paths.
    static bool Avx2;
};

}  // namespace orvane::bilder::jpeg
