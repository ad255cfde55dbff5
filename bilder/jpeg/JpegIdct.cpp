/*
 * Turns 64 dequantised coefficients into 64 samples by running one eight-point kernel over the
 * columns and then over the rows. TransformRoh does this in 64-bit arithmetic and sets the results
 * that the narrower routes must match; Transform reduces its output to bytes. Transform8 tries
 * SSE2, AVX2 and the scalar form in that order. A route whose value range is exceeded gives up
 * before it writes a sample, so the next one starts again from the untouched coefficients. The
 * range-limit tables are built on first use and only read afterwards.
 */
#include "bilder/jpeg/JpegIdct.h"

#include <cstring>

#include "bilder/jpeg/JpegVektor.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

// Any precision other than 8 gets the 12-bit table. The references stay valid because both vectors
// are function-local statics.
const std::vector<std::int32_t>& Begrenzung(int precision) {
    static const std::vector<std::int32_t> acht = JpegIdct::BaueBegrenzung(8);
    static const std::vector<std::int32_t> zwoelf = JpegIdct::BaueBegrenzung(12);
    return precision == 8 ? acht : zwoelf;
}

}  // namespace

// The index is a signed value reduced modulo 4n, so the upper quarter stands for small negative
// numbers. With bits = 8 (n = 256, 1024 entries), 5 gives 133, 200 gives 255, -200 becomes index
// 824 and gives 0, and -5 becomes 1019 and gives 123. The size must stay a power of two, since
// callers mask with size - 1.
std::vector<std::int32_t> JpegIdct::BaueBegrenzung(int bits) {
    const std::int32_t n = std::int32_t{1} << bits;
    const std::int32_t half = n / 2;
    std::vector<std::int32_t> tafel(static_cast<std::size_t>(4 * n));
    for (std::int32_t i = 0; i < 4 * n; ++i) {
        if (i < half)
            tafel[static_cast<std::size_t>(i)] = half + i;
        else if (i < 2 * n)
            tafel[static_cast<std::size_t>(i)] = n - 1;
        else if (i < 4 * n - half)
            tafel[static_cast<std::size_t>(i)] = 0;
        else
            tafel[static_cast<std::size_t>(i)] = half + i - 4 * n;
    }
    return tafel;
}

namespace {

// The kernel, inlined into both passes of the transform.
[[gnu::always_inline]] inline std::array<std::int64_t, 8> Kern(const std::array<std::int64_t, 8>& x, int n) noexcept {
    const std::int64_t t2 = 10703 * x[2] + 4433 * x[6];
    const std::int64_t t3 = 4433 * x[2] - 10704 * x[6];
    const std::int64_t t0 = 8192 * (x[0] + x[4]);
    const std::int64_t t1 = 8192 * (x[0] - x[4]);
    const std::int64_t e0 = t0 + t2, e3 = t0 - t2, e1 = t1 + t3, e2 = t1 - t3;

    // The odd part shares z, z2 and z3 to save multiplications. Multiplied out, x[1] enters o0
    // with 9633 - 3196 + 4926 = 11363, which is the constant in the 16-bit kernels; a change to a
    // constant here has to be carried into Kern32 and both vector files.
    const std::int64_t z = 9633 * (x[1] + x[3] + x[5] + x[7]);
    const std::int64_t z3 = z - 3196 * (x[1] + x[5]);
    const std::int64_t z2 = z - 16069 * (x[3] + x[7]);
    const std::int64_t o0 = 4926 * x[1] - 7373 * x[7] + z3;
    const std::int64_t o1 = 4177 * x[3] - 20995 * x[5] + z2;
    const std::int64_t o2 = z3 - 20995 * x[3] - 4176 * x[5];
    const std::int64_t o3 = z2 - 7373 * x[1] - 4927 * x[7];
    using D = JpegIdct;
    // Outputs k and 7 - k use the same even and odd sums, once added and once subtracted.
    return {D::Descale(e0 + o0, n), D::Descale(e1 + o1, n), D::Descale(e2 + o2, n), D::Descale(e3 + o3, n),
            D::Descale(e3 - o3, n), D::Descale(e2 - o2, n), D::Descale(e1 - o1, n), D::Descale(e0 - o0, n)};
}

}  // namespace

// Gives callers the file-local kernel; n must be at least 1, because Descale shifts by n - 1.
std::array<std::int64_t, 8> JpegIdct::Rechne(const std::array<std::int64_t, 8>& x, int n) noexcept { return Kern(x, n); }

void JpegIdct::TransformRoh(std::span<const std::int32_t> in, std::span<std::int32_t> out, int precision) {
    if (in.size() < 64) throw plattform::BereichsFehler("Es werden 64 Koeffizienten gebraucht.", "coefficients");
    if (out.size() < 64) throw plattform::BereichsFehler("Es werden 64 Ausgabewerte gebraucht.", "output");
    const std::vector<std::int32_t>& tafel = Begrenzung(precision);
    const std::int64_t maske = static_cast<std::int64_t>(tafel.size()) - 1;
    // Fraction bits kept between the passes. The constants carry 13 bits, so the first pass shifts
    // by 13 - pass1; the second removes 13 + pass1 and 3 more for the division by 8, which makes
    // 11 and 18 at 8 bits, 12 and 17 otherwise.
    const int pass1 = precision == 8 ? 2 : 1;
    std::array<std::int64_t, 64> w;
    for (int c = 0; c < 8; ++c) {
        bool nurDc = true;
        for (int k = 1; k < 8 && nurDc; ++k) nurDc = in[static_cast<std::size_t>(c + 8 * k)] == 0;
        if (nurDc) {
            // The kernel's result for a lone x[0]: 8192 * dc shifted right by 11 is exactly 4 *
            // dc, so the shortcut loses no rounding.
            const std::int64_t dc = std::int64_t{in[static_cast<std::size_t>(c)]} * (std::int64_t{1} << pass1);
            for (int k = 0; k < 8; ++k) w[static_cast<std::size_t>(c + 8 * k)] = dc;
            continue;
        }
        std::array<std::int64_t, 8> x;
        for (int k = 0; k < 8; ++k) x[static_cast<std::size_t>(k)] = in[static_cast<std::size_t>(c + 8 * k)];
        const auto y = Kern(x, 13 - pass1);
        for (int k = 0; k < 8; ++k) w[static_cast<std::size_t>(c + 8 * k)] = y[static_cast<std::size_t>(k)];
    }
    for (int r = 0; r < 8; ++r) {
        const std::size_t basis = static_cast<std::size_t>(8 * r);
        bool nurDc = true;
        for (std::size_t k = 1; k < 8 && nurDc; ++k) nurDc = w[basis + k] == 0;
        if (nurDc) {
            // The second pass for a lone first value: (8192 * w + 2^17) >> 18 reduces to (w + 16)
            // >> 5 at 8 bits.
            const std::int32_t v =
                tafel[static_cast<std::size_t>(((w[basis] + (std::int64_t{1} << (pass1 + 2))) >> (pass1 + 3)) & maske)];
            for (std::size_t k = 0; k < 8; ++k) out[basis + k] = v;
            continue;
        }
        std::array<std::int64_t, 8> x;
        for (std::size_t k = 0; k < 8; ++k) x[k] = w[basis + k];
        const auto y = Kern(x, 16 + pass1);
        // The mask also maps negative results into the table, so it has to come after the
        // conversion's wrap or on the signed value, never be dropped.
        for (std::size_t k = 0; k < 8; ++k) out[basis + k] = tafel[static_cast<std::size_t>(y[k] & maske)];
    }
}

namespace {

// Inputs of one pass bounded by this keep every sum of the kernel inside 32 bits: the kernel's
// constants add up to less than 61,300 per input, and 61,300 * 35,000 + 2^17 < 2^31.
constexpr std::uint32_t Grenze32 = 35000;

// One unsigned comparison tests both ends: -35000 becomes 0 and 35000 becomes 70000, which pass,
// while -35001 wraps to a huge number and fails.
bool InGrenze(const std::int32_t* v) noexcept {
    std::uint32_t ausserhalb = 0;
    for (int i = 0; i < 64; ++i) ausserhalb |= (static_cast<std::uint32_t>(v[i]) + Grenze32) > 2 * Grenze32;
    return ausserhalb == 0;
}

// The kernel on one column or row in 32 bits, input k at x[k * Ein], output k handed to aus. The
// rounding term rides on the even part, which every output takes once.
template <std::size_t Ein, typename Aus>
[[gnu::always_inline]] inline void Kern32(const std::int32_t* x, int n, Aus aus) noexcept {
    const std::int32_t t2 = 10703 * x[2 * Ein] + 4433 * x[6 * Ein];
    const std::int32_t t3 = 4433 * x[2 * Ein] - 10704 * x[6 * Ein];
    const std::int32_t runde = std::int32_t{1} << (n - 1);
    const std::int32_t t0 = 8192 * (x[0] + x[4 * Ein]) + runde;
    const std::int32_t t1 = 8192 * (x[0] - x[4 * Ein]) + runde;
    const std::int32_t e0 = t0 + t2, e3 = t0 - t2, e1 = t1 + t3, e2 = t1 - t3;
    const std::int32_t x1 = x[Ein], x3 = x[3 * Ein], x5 = x[5 * Ein], x7 = x[7 * Ein];
    const std::int32_t z = 9633 * (x1 + x3 + x5 + x7);
    const std::int32_t z3 = z - 3196 * (x1 + x5);
    const std::int32_t z2 = z - 16069 * (x3 + x7);
    const std::int32_t o0 = 4926 * x1 - 7373 * x7 + z3;
    const std::int32_t o1 = 4177 * x3 - 20995 * x5 + z2;
    const std::int32_t o2 = z3 - 20995 * x3 - 4176 * x5;
    const std::int32_t o3 = z2 - 7373 * x1 - 4927 * x7;
    aus(0, (e0 + o0) >> n);
    aus(1, (e1 + o1) >> n);
    aus(2, (e2 + o2) >> n);
    aus(3, (e3 + o3) >> n);
    aus(4, (e3 - o3) >> n);
    aus(5, (e2 - o2) >> n);
    aus(6, (e1 - o1) >> n);
    aus(7, (e0 - o0) >> n);
}

// The 8-bit range-limit table as bytes.
struct Begrenzung8 {
    std::array<std::uint8_t, 1024> Werte;
    Begrenzung8() {
        const std::vector<std::int32_t>& t = Begrenzung(8);
        // Entries of the 8-bit table lie in 0..255, so the narrowing loses nothing.
        for (std::size_t i = 0; i < Werte.size(); ++i) Werte[i] = static_cast<std::uint8_t>(t[i]);
    }
};

}  // namespace

void JpegIdct::Transform8(const std::int32_t* in, std::uint8_t* out, std::size_t stride, bool nurGleichanteil) {
    // The ranges widen along this chain: an input of 34000 is refused by SSE2 but passes the input
    // test of AVX2, which may still refuse after the column pass. DC-only blocks skip both, as the
    // scalar form fills them from one lookup.
    if (!nurGleichanteil && (Transform8Sse2(in, out, stride) || (JpegVektor::Avx2 && Transform8Avx2(in, out, stride))))
        return;
    Transform8Skalar(in, out, stride, nurGleichanteil);
}

void JpegIdct::Transform8Skalar(const std::int32_t* in, std::uint8_t* out, std::size_t stride, bool nurGleichanteil) {
    static const Begrenzung8 tafel;
    const std::uint8_t* begrenzt = tafel.Werte.data();
    constexpr std::size_t maske = 1023;
    if (nurGleichanteil) {
        // Both passes give one value for the whole block.
        const std::int64_t w = std::int64_t{in[0]} * 4;
        // A DC of 100 gives w = 400, then 416 >> 5 = 13 and sample 141; -100 gives -12, index 1012
        // and sample 116.
        const std::uint8_t v = begrenzt[static_cast<std::size_t>((w + 16) >> 5) & maske];
        for (std::size_t r = 0; r < 8; ++r) std::memset(out + r * stride, v, 8);
        return;
    }
    if (InGrenze(in)) {
        // Columns first, written transposed so that each row of the second pass is contiguous.
        std::int32_t w[64];
        std::uint32_t ausserhalb = 0;
        for (std::size_t c = 0; c < 8; ++c) {
            const std::int32_t* x = in + c;
            if ((x[8] | x[16] | x[24] | x[32] | x[40] | x[48] | x[56]) == 0) {
                const std::int32_t v = x[0] * 4;
                // An accepted input can still leave the bound here, as 10000 * 4 = 40000 does, and
                // the row pass relies on that bound.
                ausserhalb |= (static_cast<std::uint32_t>(v) + Grenze32) > 2 * Grenze32;
                for (std::size_t k = 0; k < 8; ++k) w[8 * k + c] = v;
                continue;
            }
            Kern32<8>(x, 11, [&](std::size_t k, std::int32_t v) {
                ausserhalb |= (static_cast<std::uint32_t>(v) + Grenze32) > 2 * Grenze32;
                w[8 * k + c] = v;
            });
        }
        // Samples are written only after all eight columns have passed.
        if (ausserhalb == 0) {
            for (std::size_t r = 0; r < 8; ++r) {
                const std::int32_t* x = w + 8 * r;
                std::uint8_t* o = out + r * stride;
                if ((x[1] | x[2] | x[3] | x[4] | x[5] | x[6] | x[7]) == 0) {
                    std::memset(o, begrenzt[static_cast<std::size_t>((x[0] + 16) >> 5) & maske], 8);
                    continue;
                }
                Kern32<1>(x, 18, [&](std::size_t k, std::int32_t v) {
                    o[k] = begrenzt[static_cast<std::size_t>(v) & maske];
                });
            }
            return;
        }
    }
    std::array<std::int32_t, 64> roh;
    // Reached when an input or a column result exceeded the bound; the 64-bit route recomputes the
    // block from the coefficients.
    TransformRoh(std::span<const std::int32_t>(in, 64), roh, 8);
    for (std::size_t r = 0; r < 8; ++r)
        for (std::size_t k = 0; k < 8; ++k) out[r * stride + k] = static_cast<std::uint8_t>(roh[8 * r + k]);
}

// The output size is checked here and the input size in TransformRoh, both before out is written.
// At 12 bits the shift is 4, so 4095 becomes 255.
void JpegIdct::Transform(std::span<const std::int32_t> in, std::span<std::uint8_t> out, int precision) {
    if (out.size() < 64) throw plattform::BereichsFehler("Es werden 64 Ausgabewerte gebraucht.", "output");
    std::array<std::int32_t, 64> roh;
    TransformRoh(in, roh, precision);
    for (std::size_t i = 0; i < 64; ++i) out[i] = static_cast<std::uint8_t>(roh[i] >> (precision - 8));
}

}  // namespace orvane::bilder::jpeg
