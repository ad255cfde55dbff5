#pragma once

// Loops over contiguous floats that the compiler vectorises are built twice on x86-64, for the
// baseline and for AVX2, and the loader picks one by the processor. Without FMA (which AVX2 does
// not switch on) both clones round every operation alike, so the floats are the same; only the
// width of the vectors differs. The choice at load time needs the C library's indirect functions.

#include <cstddef>

#if defined(__x86_64__) && defined(__ELF__) && defined(__GLIBC__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_JXL_BREIT __attribute__((target_clones("avx2", "default")))
#else
#define ORVANE_JXL_BREIT
#endif
