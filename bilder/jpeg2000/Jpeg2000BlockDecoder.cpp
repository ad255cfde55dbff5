#include "bilder/jpeg2000/Jpeg2000BlockDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "bilder/jpeg2000/Jpeg2000Ebcot.h"
#include "bilder/jpeg2000/MqDecoder.h"

namespace orvane::bilder::jpeg2000 {

namespace {

// Neighbour significance: west, east, north, south, then the four diagonals.
constexpr std::uint32_t W = 1u << 0, E = 1u << 1, N = 1u << 2, S = 1u << 3;
constexpr std::uint32_t NW = 1u << 4, NE = 1u << 5, SW = 1u << 6, SE = 1u << 7;
constexpr std::uint32_t Nachbarn = 0xFFu;
// Signs of the direct neighbours, in the order of their significance bits.
constexpr std::uint32_t WNeg = 1u << 8, ENeg = 1u << 9, NNeg = 1u << 10, SNeg = 1u << 11;
// The sample's own state.
constexpr std::uint32_t Sig = 1u << 12, Neg = 1u << 13, Verfeinert = 1u << 14, Kodiert = 1u << 15;

struct Tabellen {
    std::array<std::array<std::uint8_t, 256>, 4> zero{};  // by orientation and neighbour bits
    std::array<std::uint8_t, 256> vorzeichen{};  // context · 2 + XOR bit by direct significance | signs << 4
};

const Tabellen& KontextTabellen() {
    static const Tabellen t = [] {
        Tabellen z;
        for (int o = 0; o < 4; ++o)
            for (unsigned b = 0; b < 256; ++b) {
                const int h = int(b & W) + int((b & E) >> 1), v = int((b & N) >> 2) + int((b & S) >> 3);
                const int d = std::popcount(b >> 4);
                z.zero[static_cast<std::size_t>(o)][b] = static_cast<std::uint8_t>(
                    Jpeg2000Ebcot::ZeroContextFor(static_cast<Jpeg2000Subband>(o), h, v, d));
            }
        for (unsigned b = 0; b < 256; ++b) {
            const auto beitrag = [&](unsigned k) { return (b >> k & 1) ? ((b >> (k + 4) & 1) ? -1 : 1) : 0; };
            const int h = std::clamp(beitrag(0) + beitrag(1), -1, 1), v = std::clamp(beitrag(2) + beitrag(3), -1, 1);
            const auto [ctx, x] = Jpeg2000Ebcot::SignContextFor(h, v);
            z.vorzeichen[b] = static_cast<std::uint8_t>(ctx << 1 | x);
        }
        return z;
    }();
    return t;
}

}  // namespace

void Jpeg2000BlockDecoder::Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                  std::int32_t bitPlanes, Jpeg2000Subband orientation, std::int32_t passes,
                                  std::int32_t* out, std::size_t stride) {
    if (width <= 0 || height <= 0) return;
    const auto uw = static_cast<std::size_t>(width), uh = static_cast<std::size_t>(height);
    if (bitPlanes <= 0 || passes <= 0) {
        for (std::size_t y = 0; y < uh; ++y) std::fill_n(out + y * stride, uw, 0);
        return;
    }
    bitPlanes = std::min(bitPlanes, 62);
    const std::size_t s = uw + 2, n = s * (uh + 2);
    if (flaggen_.size() < n) {
        flaggen_.resize(n);
        betrag_.resize(n);
    }
    std::fill_n(flaggen_.begin(), n, 0u);
    std::uint32_t* const fl = flaggen_.data();
    std::int64_t* const mag = betrag_.data();
    const Tabellen& tab = KontextTabellen();
    const std::uint8_t* const zero = tab.zero[static_cast<std::size_t>(orientation) & 3].data();
    const std::uint8_t* const vorz = tab.vorzeichen.data();

    MqDecoder mq(data, 0, data.size());
    std::array<std::int32_t, 19> kx{};
    {
        const std::vector<std::int32_t> anfang = Jpeg2000Ebcot::InitialContexts();
        std::copy(anfang.begin(), anfang.end(), kx.begin());
    }
    const auto bit = [&](int ctx) { return mq.DecodeUnchecked(kx[static_cast<std::size_t>(ctx)]); };

    // The sample at i turns significant in plane p: its sign is decoded and its neighbours learn it.
    const auto signifikant = [&](std::size_t i, std::int32_t p) {
        mag[i] = std::int64_t{1} << p;
        const std::uint32_t f = fl[i];
        const unsigned sc = vorz[(f & 0xFu) | ((f >> 4) & 0xF0u)];
        const bool negativ = (bit(static_cast<int>(sc >> 1)) ^ static_cast<int>(sc & 1)) != 0;
        fl[i] = f | Sig | (negativ ? Neg : 0u);
        fl[i - 1] |= E | (negativ ? ENeg : 0u);
        fl[i + 1] |= W | (negativ ? WNeg : 0u);
        fl[i - s] |= S | (negativ ? SNeg : 0u);
        fl[i + s] |= N | (negativ ? NNeg : 0u);
        fl[i - s - 1] |= SE;
        fl[i - s + 1] |= SW;
        fl[i + s - 1] |= NE;
        fl[i + s + 1] |= NW;
    };

    // The flags of a stripe's column ORed together: whole columns are passed over on them.
    const auto spalteOder = [&](std::size_t x, std::size_t y0, std::size_t ende) {
        std::uint32_t f = 0;
        for (std::size_t i = (y0 + 1) * s + x + 1, e = (ende + 1) * s + x + 1; i < e; i += s) f |= fl[i];
        return f;
    };

    // D.3.1: insignificant samples with a significant neighbour.
    const auto signifikanz = [&](std::int32_t p) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t ende = std::min(y0 + 4, uh);
            for (std::size_t x = 0; x < uw; ++x) {
                if (!(spalteOder(x, y0, ende) & Nachbarn)) continue;
                for (std::size_t y = y0; y < ende; ++y) {
                    const std::size_t i = (y + 1) * s + x + 1;
                    const std::uint32_t f = fl[i];
                    if ((f & Sig) || !(f & Nachbarn)) continue;
                    fl[i] = f | Kodiert;
                    if (bit(zero[f & Nachbarn])) signifikant(i, p);
                }
            }
        }
    };
    // D.3.3: significant samples not coded in this plane.
    const auto verfeinerung = [&](std::int32_t p) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t ende = std::min(y0 + 4, uh);
            for (std::size_t x = 0; x < uw; ++x) {
                if (!(spalteOder(x, y0, ende) & Sig)) continue;
                for (std::size_t y = y0; y < ende; ++y) {
                    const std::size_t i = (y + 1) * s + x + 1;
                    const std::uint32_t f = fl[i];
                    if ((f & (Sig | Kodiert)) != Sig) continue;
                    const int ctx = (f & Verfeinert) ? 16 : (f & Nachbarn) ? 15 : 14;
                    if (bit(ctx)) mag[i] |= std::int64_t{1} << p;
                    fl[i] = f | Verfeinert;
                }
            }
        }
    };
    // D.3.4: the rest, with run-length coding of empty columns; it also clears the plane's coded
    // marks, which the next plane starts without.
    const auto aufraeumen = [&](std::int32_t p) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t ende = std::min(y0 + 4, uh);
            for (std::size_t x = 0; x < uw; ++x) {
                const std::size_t i0 = (y0 + 1) * s + x + 1;
                std::size_t y = y0;
                if (ende - y0 == 4 &&
                    ((fl[i0] | fl[i0 + s] | fl[i0 + 2 * s] | fl[i0 + 3 * s]) & (Sig | Kodiert | Nachbarn)) == 0) {
                    if (!bit(17)) continue;
                    const int r = bit(18) << 1 | bit(18);
                    y = y0 + static_cast<std::size_t>(r);
                    signifikant(i0 + static_cast<std::size_t>(r) * s, p);
                    for (++y; y < ende; ++y) {
                        const std::size_t i = (y + 1) * s + x + 1;
                        if (bit(zero[fl[i] & Nachbarn])) signifikant(i, p);
                    }
                    continue;
                }
                for (; y < ende; ++y) {
                    const std::size_t i = (y + 1) * s + x + 1;
                    const std::uint32_t f = fl[i];
                    if (f & (Sig | Kodiert)) {
                        fl[i] = f & ~Kodiert;
                        continue;
                    }
                    if (bit(zero[f & Nachbarn])) signifikant(i, p);
                }
            }
        }
    };

    std::int32_t gelaufen = 0, letzte = 0;
    for (std::int32_t p = bitPlanes - 1; p >= 0 && gelaufen < passes; --p) {
        letzte = p;
        if (p != bitPlanes - 1) {
            signifikanz(p);
            if (++gelaufen >= passes) break;
            verfeinerung(p);
            if (++gelaufen >= passes) break;
        }
        aufraeumen(p);
        ++gelaufen;
    }

    constexpr std::int64_t grenze = std::numeric_limits<std::int32_t>::max();
    const std::int64_t halb = letzte > 0 ? std::int64_t{1} << (letzte - 1) : 0;
    for (std::size_t y = 0; y < uh; ++y) {
        std::int32_t* zeile = out + y * stride;
        const std::uint32_t* f = fl + (y + 1) * s + 1;
        const std::int64_t* m = mag + (y + 1) * s + 1;
        for (std::size_t x = 0; x < uw; ++x) {
            const std::int64_t v = (f[x] & Sig) ? std::min(m[x] | halb, grenze) : 0;
            zeile[x] = static_cast<std::int32_t>(f[x] & Neg ? -v : v);
        }
    }
}

}  // namespace orvane::bilder::jpeg2000
