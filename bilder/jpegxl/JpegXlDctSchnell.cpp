// The separable fast path of JpegXlDct: the same 2-D inverse DCT as the matrix products, as two
// passes of a 1-D butterfly DCT-III over power-of-two sizes 1..256.
//
// Each 1-D pass transforms many vectors at once: row k of its input holds coefficient k of L
// vectors side by side ("lanes"), so every butterfly step is a loop over contiguous floats that
// the compiler vectorises. The 1-D transform splits even and odd coefficients (the classic
// recursive DCT-III factorisation):
//   y[j] = Σ_k X[k] cos((2j+1)kπ / 2N)
//   E = DCT-III_{N/2}(X[0], X[2], ...),  O = DCT-III_{N/2}(X[1], X[1]+X[3], X[3]+X[5], ...)
//   y[j] = E[j] + O[j] / (2cos((2j+1)π / 2N)),  y[N-1-j] = E[j] - O[j] / (2cos((2j+1)π / 2N))
// The √2 of the non-DC basis functions is applied to the input rows before each pass.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVANE_JXL_DCT_AVX2 1
#endif

#include "bilder/jpegxl/JpegXlDct.h"

namespace orvane::bilder {

namespace {

template <std::size_t N>
const std::array<float, N / 2>& OddFactors() {
    static const std::array<float, N / 2> f = [] {
        std::array<float, N / 2> a{};
        for (std::size_t j = 0; j < N / 2; ++j)
            a[j] = static_cast<float>(0.5 / std::cos(static_cast<double>(2 * j + 1) * std::numbers::pi / (2.0 * N)));
        return a;
    }();
    return f;
}

// y row j at out + j·os from X row k at in + k·is, L lanes each; tmp holds 3N·L floats. With LK
// other than 0 the lane count is LK, known to the compiler, so that the short loops of small
// varblocks become straight vector code.
template <std::size_t N, std::size_t LK>
void Dct3(const float* in, std::size_t is, float* out, std::size_t os, std::size_t lanes, float* tmp) {
    const std::size_t L = LK != 0 ? LK : lanes;
    if constexpr (N == 1) {
        for (std::size_t l = 0; l < L; ++l) out[l] = in[l];
    } else if constexpr (N == 2) {
        constexpr float c = 0.70710678118654752f;
        const float* x0 = in;
        const float* x1 = in + is;
        float* y0 = out;
        float* y1 = out + os;
        for (std::size_t l = 0; l < L; ++l) {
            const float a = x0[l], b = x1[l] * c;
            y0[l] = a + b;
            y1[l] = a - b;
        }
    } else {
        constexpr std::size_t H = N / 2;
        float* z = tmp;
        float* e = tmp + H * L;
        float* o = tmp + 2 * H * L;
        float* rest = tmp + 3 * H * L;
        for (std::size_t l = 0; l < L; ++l) z[l] = in[is + l];
        for (std::size_t k = 1; k < H; ++k) {
            const float* a = in + (2 * k + 1) * is;
            const float* b = in + (2 * k - 1) * is;
            float* zk = z + k * L;
            for (std::size_t l = 0; l < L; ++l) zk[l] = a[l] + b[l];
        }
        Dct3<H, LK>(in, 2 * is, e, L, L, rest);
        Dct3<H, LK>(z, L, o, L, L, rest);
        const std::array<float, H>& f = OddFactors<N>();
        for (std::size_t j = 0; j < H; ++j) {
            const float* ej = e + j * L;
            const float* oj = o + j * L;
            float* vorn = out + j * os;
            float* hinten = out + (N - 1 - j) * os;
            const float fj = f[j];
            for (std::size_t l = 0; l < L; ++l) {
                const float a = ej[l], b = oj[l] * fj;
                vorn[l] = a + b;
                hinten[l] = a - b;
            }
        }
    }
}

using Pass = void (*)(const float*, std::size_t, float*, std::size_t, std::size_t, float*);

template <std::size_t LK>
Pass PassFor(std::int32_t n) noexcept {
    switch (n) {
        case 1: return &Dct3<1, LK>;
        case 2: return &Dct3<2, LK>;
        case 4: return &Dct3<4, LK>;
        case 8: return &Dct3<8, LK>;
        case 16: return &Dct3<16, LK>;
        case 32: return &Dct3<32, LK>;
        case 64: return &Dct3<64, LK>;
        case 128: return &Dct3<128, LK>;
        case 256: return &Dct3<256, LK>;
        default: return nullptr;
    }
}

// The pass of size n over lanes lanes at a time.
Pass PassFor(std::int32_t n, std::int32_t lanes) noexcept {
    switch (lanes) {
        case 4: return PassFor<4>(n);
        case 8: return PassFor<8>(n);
        case 16: return PassFor<16>(n);
        case 32: return PassFor<32>(n);
        default: return PassFor<0>(n);
    }
}


#if defined(ORVANE_JXL_DCT_AVX2)
// The wide kernel: the same butterflies as Dct3, lane for lane, on vectors of eight lanes that
// stay in registers for the small sizes, and the two transposes done as 8 × 8 register transposes
// instead of strided copies. Without FMA every operation rounds as in the plain passes.
#define ORVANE_JXL_AVX2 __attribute__((target("avx2")))

// Dct3 of N coefficients, coefficient k at x[k · xs], output j at y[j].
template <std::size_t N>
ORVANE_JXL_AVX2 inline void Dct3W(const __m256* x, std::size_t xs, __m256* y) {
    if constexpr (N == 1) {
        y[0] = x[0];
    } else if constexpr (N == 2) {
        const __m256 a = x[0], b = _mm256_mul_ps(x[xs], _mm256_set1_ps(0.70710678118654752f));
        y[0] = _mm256_add_ps(a, b);
        y[1] = _mm256_sub_ps(a, b);
    } else {
        constexpr std::size_t H = N / 2;
        __m256 z[H], e[H], o[H];
        z[0] = x[xs];
        for (std::size_t k = 1; k < H; ++k) z[k] = _mm256_add_ps(x[(2 * k + 1) * xs], x[(2 * k - 1) * xs]);
        Dct3W<H>(x, 2 * xs, e);
        Dct3W<H>(z, 1, o);
        const std::array<float, H>& f = OddFactors<N>();
        for (std::size_t j = 0; j < H; ++j) {
            const __m256 b = _mm256_mul_ps(o[j], _mm256_set1_ps(f[j]));
            y[j] = _mm256_add_ps(e[j], b);
            y[N - 1 - j] = _mm256_sub_ps(e[j], b);
        }
    }
}

ORVANE_JXL_AVX2 inline void Transponiere8(__m256* r) {
    __m256 t[8], s[8];
    for (int i = 0; i < 4; ++i) {
        t[2 * i] = _mm256_unpacklo_ps(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm256_unpackhi_ps(r[2 * i], r[2 * i + 1]);
    }
    for (int h = 0; h < 2; ++h) {
        const __m256 *a = t + 4 * h;
        s[4 * h + 0] = _mm256_shuffle_ps(a[0], a[2], _MM_SHUFFLE(1, 0, 1, 0));
        s[4 * h + 1] = _mm256_shuffle_ps(a[0], a[2], _MM_SHUFFLE(3, 2, 3, 2));
        s[4 * h + 2] = _mm256_shuffle_ps(a[1], a[3], _MM_SHUFFLE(1, 0, 1, 0));
        s[4 * h + 3] = _mm256_shuffle_ps(a[1], a[3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int i = 0; i < 4; ++i) {
        r[i] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x20);
        r[i + 4] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x31);
    }
}

// Pass 1 over eight rows i at a time: the horizontal transform of size C, its output stored
// row-major (i, j) in zw, which is the layout pass 2 reads.
template <std::size_t C>
ORVANE_JXL_AVX2 void ZeilenW(const float* k, std::size_t r, bool transponiert, float* zw) {
    const __m256 w = _mm256_set1_ps(std::numbers::sqrt2_v<float>), eins = _mm256_set1_ps(1.0f);
    for (std::size_t i0 = 0; i0 < r; i0 += 8) {
        __m256 v[C], d[C];
        if (transponiert) {
            for (std::size_t q = 0; q < C; ++q) v[q] = _mm256_loadu_ps(k + q * r + i0);
        } else {
            for (std::size_t q0 = 0; q0 < C; q0 += 8) {
                for (std::size_t u = 0; u < 8; ++u) v[q0 + u] = _mm256_loadu_ps(k + (i0 + u) * C + q0);
                Transponiere8(v + q0);
            }
        }
        v[0] = _mm256_mul_ps(v[0], eins);
        for (std::size_t q = 1; q < C; ++q) v[q] = _mm256_mul_ps(v[q], w);
        Dct3W<C>(v, 1, d);
        for (std::size_t j0 = 0; j0 < C; j0 += 8) {
            Transponiere8(d + j0);
            for (std::size_t u = 0; u < 8; ++u) _mm256_storeu_ps(zw + (i0 + u) * C + j0, d[j0 + u]);
        }
    }
}

// Pass 2 over eight columns j at a time: the vertical transform of size R into the output rows.
template <std::size_t R>
ORVANE_JXL_AVX2 void SpaltenW(const float* zw, std::size_t c, float* aus, std::size_t stride) {
    const __m256 w = _mm256_set1_ps(std::numbers::sqrt2_v<float>), eins = _mm256_set1_ps(1.0f);
    for (std::size_t j0 = 0; j0 < c; j0 += 8) {
        __m256 v[R], d[R];
        v[0] = _mm256_mul_ps(_mm256_loadu_ps(zw + j0), eins);
        for (std::size_t i = 1; i < R; ++i) v[i] = _mm256_mul_ps(_mm256_loadu_ps(zw + i * c + j0), w);
        Dct3W<R>(v, 1, d);
        for (std::size_t y = 0; y < R; ++y) _mm256_storeu_ps(aus + y * stride + j0, d[y]);
    }
}

using ZeilenPass = void (*)(const float*, std::size_t, bool, float*);
using SpaltenPass = void (*)(const float*, std::size_t, float*, std::size_t);

// Sizes 8 to 64; larger ones keep the plain passes, whose scratch is not on the stack.
ZeilenPass ZeilenFor(std::int32_t n) noexcept {
    switch (n) {
        case 8: return &ZeilenW<8>;
        case 16: return &ZeilenW<16>;
        case 32: return &ZeilenW<32>;
        case 64: return &ZeilenW<64>;
        default: return nullptr;
    }
}

SpaltenPass SpaltenFor(std::int32_t n) noexcept {
    switch (n) {
        case 8: return &SpaltenW<8>;
        case 16: return &SpaltenW<16>;
        case 32: return &SpaltenW<32>;
        case 64: return &SpaltenW<64>;
        default: return nullptr;
    }
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

}  // namespace

bool JpegXlDct::SeparableWide(const float* k, std::int32_t R, std::int32_t C, bool transponiert, float* aus, std::int64_t stride) {
#if defined(ORVANE_JXL_DCT_AVX2)
    if (!HatAvx2()) return false;
    const ZeilenPass zeilen = ZeilenFor(C);
    const SpaltenPass spalten = SpaltenFor(R);
    if (!zeilen || !spalten) return false;
    // A fixed buffer of the largest size: a vector resized between block sizes would clear its growth.
    thread_local std::array<float, 64 * 64> zw;
    zeilen(k, static_cast<std::size_t>(R), transponiert, zw.data());
    spalten(zw.data(), static_cast<std::size_t>(C), aus, static_cast<std::size_t>(stride));
    return true;
#else
    (void)k, (void)R, (void)C, (void)transponiert, (void)aus, (void)stride;
    return false;
#endif
}

bool JpegXlDct::Separable(const float* k, std::int32_t R, std::int32_t C, bool transponiert, float* aus, std::int64_t stride) {
    // Lanes in groups of Gruppe, so that a pass's scratch stays in the first-level cache; sizes are
    // powers of two, so every group of a pass has the same lanes.
    constexpr std::int32_t Gruppe = 32;
    const Pass zeilen = PassFor(C, std::min(Gruppe, R)), spalten = PassFor(R, std::min(Gruppe, C));
    if (!zeilen || !spalten) return false;
    const auto r = static_cast<std::size_t>(R), c = static_cast<std::size_t>(C);
    // Scratch reused across calls of this thread; a varblock never needs more than 256 × 256.
    thread_local std::vector<float> a, b, tmp;
    a.resize(r * c);
    b.resize(r * c);
    tmp.resize(3 * r * c);
    constexpr float w = std::numbers::sqrt2_v<float>;
    // Pass 1 along the horizontal frequency q: row q holds coefficient (i, q) of every row i.
    for (std::size_t q = 0; q < c; ++q) {
        const float s = q > 0 ? w : 1.0f;
        float* ziel = a.data() + q * r;
        if (transponiert) {
            const float* quelle = k + q * r;
            for (std::size_t i = 0; i < r; ++i) ziel[i] = quelle[i] * s;
        } else {
            for (std::size_t i = 0; i < r; ++i) ziel[i] = k[i * c + q] * s;
        }
    }
    const std::size_t gruppe = Gruppe;
    for (std::size_t l = 0; l < r; l += gruppe) zeilen(a.data() + l, r, b.data() + l, r, std::min(gruppe, r - l), tmp.data());
    // Pass 2 along the vertical frequency i, straight into the output rows.
    for (std::size_t i = 0; i < r; ++i) {
        const float s = i > 0 ? w : 1.0f;
        float* ziel = a.data() + i * c;
        for (std::size_t j = 0; j < c; ++j) ziel[j] = b[j * r + i] * s;
    }
    for (std::size_t l = 0; l < c; l += gruppe)
        spalten(a.data() + l, c, aus + l, static_cast<std::size_t>(stride), std::min(gruppe, c - l), tmp.data());
    return true;
}

}  // namespace orvane::bilder
