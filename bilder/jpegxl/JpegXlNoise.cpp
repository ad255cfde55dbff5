/*
 * Reads eight strengths and adds brightness-dependent noise to three planes in place. Apply first
 * fills three planes with raw random values block by block, then filters them over the whole
 * frame, and last scales them per pixel with Staerke and mixes them into the colours. The raw
 * values depend on the seeds and on the order of the draws, so reordering the loops changes the
 * picture.
 */
#include "bilder/jpegxl/JpegXlNoise.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bilder/jpegxl/JpegXlRestoration.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

// A bijective mix modulo 2^64 that maps 0 to 0. The constructor therefore adds a constant to its
// seeds first: the block at the origin passes zero for both coordinates.
std::uint64_t JpegXlNoise::Xorshift128Plus::SplitMix64(std::uint64_t z) noexcept {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z;
}

JpegXlNoise::Xorshift128Plus::Xorshift128Plus(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) noexcept {
    S0[0] = SplitMix64(((std::uint64_t{a} << 32) | b) + 0x9E3779B97F4A7C15ull);
    S1[0] = SplitMix64(((std::uint64_t{c} << 32) | d) + 0x9E3779B97F4A7C15ull);
    // Each lane is seeded from the mixed value of the lane before it, so the loop has to run
    // upwards.
    for (std::size_t i = 1; i < 8; ++i) {
        S0[i] = SplitMix64(S0[i - 1]);
        S1[i] = SplitMix64(S1[i - 1]);
    }
}

// Advances eight independent lanes by one step. The output is the sum of the state before the
// step, and one batch serves 16 floats.
void JpegXlNoise::Xorshift128Plus::Fill(std::array<std::uint64_t, 8>& aus) noexcept {
    for (std::size_t i = 0; i < 8; ++i) {
        std::uint64_t a = S0[i];
        const std::uint64_t b = S1[i];
        aus[i] = a + b;
        S0[i] = b;
        a ^= a << 23;
        S1[i] = a ^ b ^ (a >> 18) ^ (b >> 5);
    }
}

// t runs from 0 to 15; even values take the low half of a lane, odd ones the high half, so t = 5
// reads the high half of lane 2. The top 23 bits become the mantissa of a float in [1, 2):
// 0x80000000 gives 1.5.
float JpegXlNoise::BitsNachFloat(const std::array<std::uint64_t, 8>& batch, int t) noexcept {
    const std::uint64_t v = batch[static_cast<std::size_t>(t / 2)];
    const std::uint32_t w = (t % 2 == 0) ? static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v >> 32);
    return std::bit_cast<float>((w >> 9) | 0x3F800000u);
}

std::int64_t JpegXlNoise::Spiegel(std::int64_t c, std::int64_t n) noexcept { return JpegXlRestoration::Spiegel(c, n); }

std::array<float, 8> JpegXlNoise::Read(JpegXlBitReader& r) {
    std::array<float, 8> s{};
    for (float& v : s) v = static_cast<float>(r.Read(10)) / 1024;
    return s;
}

// Interpolates linearly between the eight points, which lie 1/6 apart: x = 0.25 gives s = 1.5,
// halfway between st[1] and st[2].
float JpegXlNoise::Staerke(const std::array<float, 8>& st, float x) noexcept {
    const float s = std::max(0.0f, 6 * x);
    const float f = std::floor(s);
    std::size_t i;
    float bruch;
    // Large and infinite values end at st[7], without a cast that could not hold them and without
    // an index past the array.
    if (!(f <= 6)) {
        i = 6;
        bruch = 1;
    } else {
        i = static_cast<std::size_t>(f);
        bruch = s - f;
    }
    return std::clamp(st[i] + (st[i + 1] - st[i]) * bruch, 0.0f, 1.0f);
}

void JpegXlNoise::Apply(JpegXlEbenen& e, std::int64_t w, std::int64_t h, const std::array<float, 8>& st, std::int64_t b,
                        std::uint32_t sichtbar, std::uint32_t unsichtbar, float xFromY, float bFromY) {
    const auto n = static_cast<std::size_t>(w * h);
    if (e.size() < 3 || w < 0 || h < 0 || b <= 0) throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Rauschen.", "planes");
    for (std::size_t c = 0; c < 3; ++c)
        if (e[c].size() < n) throw plattform::BereichsFehler("JPEG XL: die Ebenen passen nicht zum Rauschen.", "planes");
    if (std::all_of(st.begin(), st.end(), [](float v) { return v == 0; })) return;
    std::array<std::vector<float>, 3> R;
    for (auto& p : R) p.assign(n, 0.0f);
    std::array<std::uint64_t, 8> batch{};
    for (std::int64_t y0 = 0; y0 < h; y0 += b)
        for (std::int64_t x0 = 0; x0 < w; x0 += b) {
            // One generator serves all three planes of a block in turn, seeded with the block's
            // pixel position.
            Xorshift128Plus gen(sichtbar, unsichtbar, static_cast<std::uint32_t>(x0), static_cast<std::uint32_t>(y0));
            const std::int64_t bw = std::min(b, w - x0), bh = std::min(b, h - y0);
            for (auto& p : R)
                for (std::int64_t y = 0; y < bh; ++y)
                    for (std::int64_t x = 0; x < bw; ++x) {
                        // Each row starts a new batch, so leftovers are dropped: a row of 20
                        // pixels draws two batches and uses 4 values of the second.
                        if (x % 16 == 0) gen.Fill(batch);
                        p[static_cast<std::size_t>((y0 + y) * w + x0 + x)] = BitsNachFloat(batch, static_cast<int>(x % 16));
                    }
        }
    std::array<std::vector<float>, 3> N;
    for (std::size_t c = 0; c < 3; ++c) {
        N[c].assign(n, 0.0f);
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                float s = 0;
                for (std::int64_t dy = -2; dy <= 2; ++dy)
                    for (std::int64_t dx = -2; dx <= 2; ++dx)
                        if (dx != 0 || dy != 0) s += R[c][static_cast<std::size_t>(Spiegel(y + dy, h) * w + Spiegel(x + dx, w))];
                // The 24 neighbours weigh 0.16 each, 3.84 together, so the weights cancel and the
                // constant offset of the raw values in [1, 2) disappears. The result needs its own
                // plane because neighbours still read the raw values, across block borders too.
                N[c][static_cast<std::size_t>(y * w + x)] = 0.16f * s - 3.84f * R[c][static_cast<std::size_t>(y * w + x)];
            }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float X = e[0][i], Y = e[1][i];
        const float sg = Staerke(st, (Y - X) * 0.5f), sr = Staerke(st, (Y + X) * 0.5f);
        // The shared part weighs 127/128 and each channel's own part 1/128, so red and green noise
        // are nearly the same where their strengths match.
        const float c = N[2][i] * 0.22f * 0.9921875f;
        const float rot = (N[0][i] * 0.22f * 0.0078125f + c) * sr;
        const float gruen = (N[1][i] * 0.22f * 0.0078125f + c) * sg;
        const float rg = rot + gruen;
        e[0][i] = xFromY * rg + (rot - gruen) + X;
        e[1][i] = Y + rg;
        e[2][i] = bFromY * rg + e[2][i];
    }
}

}  // namespace orvane::bilder
