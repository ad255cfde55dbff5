/*
 * Adds inverse-transformed coefficients to predicted pixels and converts rows to RGBA in portable
 * integer code whose bytes the vector forms must match. Avx2, set at start, steers Transform,
 * TransformZwei and RgbaZeile on each call; the plain column transposes do not consult it. Results
 * go straight into the caller's buffers, so the prediction must be in dst before a transform runs.
 */
#include "bilder/webp/Vp8Kerne.h"

#include <bit>

namespace orvane::bilder::webp {

namespace {

bool Erkenne() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// RFC 6386, 14.4: the two multipliers, sqrt(2) * cos(pi / 8) - 1 and sqrt(2) * sin(pi / 8) in
// 16-bit fixed point. The products wrap in 32 bits, as the vector lanes do.
std::int32_t Mal(std::int32_t a, std::uint32_t k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * k) >> 16;
}
// The constant holds only the part above 1, so a is added back: 100 gives 30 + 100 = 130.
std::int32_t Mul1(std::int32_t a) { return Mal(a, 20091) + a; }
std::int32_t Mul2(std::int32_t a) { return Mal(a, 35468); }

std::uint8_t Clip1(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Fixed-point BT.601; the result is clamped at 1 << 14 before the final shift by 6.
std::uint8_t Farbe(int v) {
    const int s = v >> 6;
    return static_cast<std::uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
}

}  // namespace

// False until this initialiser runs, so a kernel called from another file's static initialiser
// takes the plain path.
bool Vp8Kerne::Avx2 = Erkenne();

void Vp8Kerne::TransformSkalar(const std::int16_t* in, std::uint8_t* dst, std::size_t stride) {
    std::int32_t tmp[4][4];  // [input row][output column]: the vertical pass, one lane per column
    for (int i = 0; i < 4; ++i) {
        const std::int32_t a = in[i] + in[8 + i];
        const std::int32_t b = in[i] - in[8 + i];
        const std::int32_t c = Mul2(in[4 + i]) - Mul1(in[12 + i]);
        const std::int32_t d = Mul1(in[4 + i]) + Mul2(in[12 + i]);
        tmp[0][i] = a + d;
        tmp[1][i] = b + c;
        tmp[2][i] = b - c;
        tmp[3][i] = a - d;
    }
    for (std::size_t r = 0; r < 4; ++r) {
        // The 4 rounds the shift by 3 and reaches all four pixels through a and b: a lone DC of 20
        // adds (20 + 4) >> 3 = 3 everywhere.
        const std::int32_t dc = tmp[r][0] + 4;
        const std::int32_t a = dc + tmp[r][2];
        const std::int32_t b = dc - tmp[r][2];
        const std::int32_t c = Mul2(tmp[r][1]) - Mul1(tmp[r][3]);
        const std::int32_t d = Mul1(tmp[r][1]) + Mul2(tmp[r][3]);
        std::uint8_t* z = dst + r * stride;
        z[0] = Clip1(z[0] + ((a + d) >> 3));
        z[1] = Clip1(z[1] + ((b + c) >> 3));
        z[2] = Clip1(z[2] + ((b - c) >> 3));
        z[3] = Clip1(z[3] + ((a - d) >> 3));
    }
}

void Vp8Kerne::Transform(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride) {
    if (Avx2) return TransformAvx2(coeffs, dst, stride);
    TransformSkalar(coeffs, dst, stride);
}

void Vp8Kerne::TransformZwei(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride) {
    if (Avx2) return TransformZweiAvx2(coeffs, dst, stride);
    TransformSkalar(coeffs, dst, stride);
    TransformSkalar(coeffs + 16, dst + 4, stride);
}

void Vp8Kerne::RgbaZeileSkalar(const std::uint8_t* yz, const std::uint8_t* uz, const std::uint8_t* vz,
                               std::size_t von, std::size_t bis, std::uint8_t* rgba) {
    for (std::size_t x = von; x < bis; ++x) {
        const int luma = (yz[x] * 19077) >> 8;
        const int u = uz[x >> 1];
        const int v = vz[x >> 1];
        std::uint8_t* p = rgba + 4 * x;
        // Each product is shifted on its own, as in the vector lanes; shifting their sum could
        // change bytes. Y 235 with V 128 gives 17512 + 13074 - 14234 = 16352, which Farbe turns
        // into 255.
        p[0] = Farbe(luma + ((v * 26149) >> 8) - 14234);
        p[1] = Farbe(luma - ((u * 6419) >> 8) - ((v * 13320) >> 8) + 8708);
        p[2] = Farbe(luma + ((u * 33050) >> 8) - 17685);
        p[3] = 255;
    }
}

void Vp8Kerne::RgbaZeile(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, std::size_t breite,
                         std::uint8_t* rgba) {
    // With breite 37 the vector form stops at 32 and the plain loop finishes pixels 32 to 36.
    const std::size_t von = Avx2 ? RgbaZeileAvx2(y, u, v, breite, rgba) : 0;
    RgbaZeileSkalar(y, u, v, von, breite, rgba);
}

void Vp8Kerne::SpaltenLadenSkalar(const std::uint8_t* p, std::size_t stride, int zeilen, std::int16_t* t) {
    const auto n = static_cast<std::size_t>(zeilen);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 8; ++c) t[c * n + i] = p[i * stride + c];
}

void Vp8Kerne::SpaltenSpeichernSkalar(std::uint8_t* p, std::size_t stride, int zeilen, const std::int16_t* t) {
    const auto n = static_cast<std::size_t>(zeilen);
    // The cast keeps the low 8 bits where the SSE2 form saturates, so both agree only for values
    // in 0..255.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 8; ++c) p[i * stride + c] = static_cast<std::uint8_t>(t[c * n + i]);
}

}  // namespace orvane::bilder::webp
