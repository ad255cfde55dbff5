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
constexpr std::uint16_t W = 1u << 0, E = 1u << 1, N = 1u << 2, S = 1u << 3;
constexpr std::uint16_t NW = 1u << 4, NE = 1u << 5, SW = 1u << 6, SE = 1u << 7;
constexpr std::uint16_t Nachbarn = 0xFFu;
// Signs of the direct neighbours, in the order of their significance bits.
constexpr std::uint16_t WNeg = 1u << 8, ENeg = 1u << 9, NNeg = 1u << 10, SNeg = 1u << 11;
// The sample's own state.
constexpr std::uint16_t Sig = 1u << 12, Neg = 1u << 13, Verfeinert = 1u << 14, Kodiert = 1u << 15;
static_assert(Kodiert >> 3 == Sig, "the clean-up pass tests both bits with one shift");

// One MQ context value (state index · 2 + MPS): its Qe and the values after an MPS and an LPS.
struct MqEintrag {
    std::uint16_t qe;
    std::uint8_t nachMps, nachLps;
};

struct Tabellen {
    std::array<std::array<std::uint8_t, 256>, 4> zero{};  // by orientation and neighbour bits
    std::array<std::uint8_t, 256> vorzeichen{};  // context · 2 + XOR bit by direct significance | signs << 4
    std::array<MqEintrag, 94> mq{};
};

// At namespace scope rather than behind a function's static: the pass loops address it directly,
// with no initialisation guard and no register holding its address.
const Tabellen Tafeln = [] {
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
    for (int i = 0; i < 94; ++i)
        z.mq[static_cast<std::size_t>(i)] = {MqDecoder::Qe(i), static_cast<std::uint8_t>(MqDecoder::NachMps(i)),
                                             static_cast<std::uint8_t>(MqDecoder::NachLps(i))};
    return z;
}();

// MqDecoder's arithmetic step for step (C.3.2 to C.3.4), on data that ends in two 0xFF bytes: the
// pointer never passes the first of them, since an 0xFF followed by a byte above 0x8F is a marker
// at which the decoder stays and feeds 1-bits. The object lives only inside Durchgaenge, so the
// compiler keeps its registers in machine registers.
class Mq {
public:
    explicit Mq(const std::uint8_t* daten) noexcept : bp_(daten) {
        c_ = static_cast<std::uint32_t>(*bp_) << 16;
        ByteIn();
        c_ <<= 7;
        ct_ -= 7;
        a_ = 0x8000;
    }

    int Bit(std::uint8_t& cx) noexcept {
        const MqEintrag e = Tafeln.mq[cx];
        const std::uint32_t q = e.qe;
        const int mps = cx & 1;
        int d;
        a_ -= q;
        if ((c_ >> 16) < q) {
            if (a_ < q) {
                d = mps;
                cx = e.nachMps;
            } else {
                d = mps ^ 1;
                cx = e.nachLps;
            }
            a_ = q;
        } else {
            c_ -= q << 16;
            if (a_ & 0x8000) return mps;
            if (a_ < q) {
                d = mps ^ 1;
                cx = e.nachLps;
            } else {
                d = mps;
                cx = e.nachMps;
            }
        }
        // RENORMD: as many doublings as bring A to 0x8000 or more, taken in runs up to the next
        // byte input; the same shifts and byte inputs as one doubling at a time.
        int n = std::countl_zero(a_) - 16;
        while (n > 0) {
            if (ct_ == 0) ByteIn();
            const int k = std::min(n, ct_);
            a_ <<= k;
            c_ <<= k;
            ct_ -= k;
            n -= k;
        }
        return d;
    }

private:
    void ByteIn() noexcept {
        if (*bp_ == 0xFF) {
            if (bp_[1] > 0x8F) {
                c_ += 0xFF00;
                ct_ = 8;
            } else {
                ++bp_;
                c_ += static_cast<std::uint32_t>(*bp_) << 9;
                ct_ = 7;
            }
        } else {
            ++bp_;
            c_ += static_cast<std::uint32_t>(*bp_) << 8;
            ct_ = 8;
        }
    }

    const std::uint8_t* bp_;
    std::uint32_t a_ = 0x8000;
    std::uint32_t c_ = 0;
    int ct_ = 0;
};

// The passes of one block; Betrag holds the magnitude bits of up to 31 or 62 planes. Returns the
// plane of the last pass run.
template <class Betrag>
std::int32_t Durchgaenge(const std::uint8_t* daten, std::size_t uw, std::size_t uh, std::int32_t bitPlanes,
                       const std::uint8_t* zero, std::int32_t passes, std::uint16_t* fl, Betrag* mag) {
    const std::size_t s = uw + 2;
    Mq mq(daten);
    // Jpeg2000Ebcot::InitialContexts: UNIFORM at 46, run-length at 3, zero context 0 at 4.
    std::array<std::uint8_t, 19> kx{};
    kx[0] = 8;
    kx[17] = 6;
    kx[18] = 92;

    // The sample at i turns significant with magnitude bit m: its sign is decoded and its
    // neighbours learn it.
    const auto signifikant = [&](std::size_t i, Betrag m) {
        mag[i] = m;
        const std::uint32_t f = fl[i];
        const unsigned sc = Tafeln.vorzeichen[(f & 0xFu) | ((f >> 4) & 0xF0u)];
        const unsigned negativ = static_cast<unsigned>(mq.Bit(kx[sc >> 1])) ^ (sc & 1);
        fl[i] = static_cast<std::uint16_t>(f | Sig | (negativ ? Neg : 0u));
        fl[i - 1] |= static_cast<std::uint16_t>(E | (negativ ? ENeg : 0u));
        fl[i + 1] |= static_cast<std::uint16_t>(W | (negativ ? WNeg : 0u));
        fl[i - s] |= static_cast<std::uint16_t>(S | (negativ ? SNeg : 0u));
        fl[i + s] |= static_cast<std::uint16_t>(N | (negativ ? NNeg : 0u));
        fl[i - s - 1] |= SE;
        fl[i - s + 1] |= SW;
        fl[i + s - 1] |= NE;
        fl[i + s + 1] |= NW;
    };

    // D.3.1: insignificant samples with a significant neighbour.
    const auto signifikanz = [&](Betrag m) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t zeilen = std::min<std::size_t>(4, uh - y0);
            for (std::size_t i0 = (y0 + 1) * s + 1, ende = i0 + uw; i0 < ende; ++i0) {
                // A column without an insignificant sample that has a significant neighbour is
                // passed over on one test.
                std::uint32_t offen = 0;
                for (std::size_t k = 0, i = i0; k < zeilen; ++k, i += s) {
                    const std::uint32_t f = fl[i];
                    offen |= (f & Sig) ? 0u : (f & Nachbarn);
                }
                if (offen == 0) continue;
                for (std::size_t k = 0, i = i0; k < zeilen; ++k, i += s) {
                    const std::uint32_t f = fl[i];
                    if ((f & Sig) || !(f & Nachbarn)) continue;
                    fl[i] = static_cast<std::uint16_t>(f | Kodiert);
                    if (mq.Bit(kx[zero[f & Nachbarn]])) signifikant(i, m);
                }
            }
        }
    };
    // D.3.3: significant samples not coded in this plane.
    const auto verfeinerung = [&](Betrag m) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t zeilen = std::min<std::size_t>(4, uh - y0);
            for (std::size_t i0 = (y0 + 1) * s + 1, ende = i0 + uw; i0 < ende; ++i0) {
                std::uint32_t oder = 0;
                for (std::size_t k = 0, i = i0; k < zeilen; ++k, i += s) oder |= fl[i];
                if (!(oder & Sig)) continue;
                for (std::size_t k = 0, i = i0; k < zeilen; ++k, i += s) {
                    const std::uint32_t f = fl[i];
                    if ((f & (Sig | Kodiert)) != Sig) continue;
                    const std::size_t ctx = (f & Verfeinert) ? 16 : (f & Nachbarn) ? 15 : 14;
                    mag[i] |= m & (Betrag{0} - static_cast<Betrag>(mq.Bit(kx[ctx])));
                    fl[i] = static_cast<std::uint16_t>(f | Verfeinert);
                }
            }
        }
    };
    // D.3.4: the rest, with run-length coding of empty columns; it also clears the plane's coded
    // marks, which the next plane starts without.
    const auto aufraeumen = [&](Betrag m) {
        for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
            const std::size_t zeilen = std::min<std::size_t>(4, uh - y0);
            for (std::size_t i0 = (y0 + 1) * s + 1, ende = i0 + uw; i0 < ende; ++i0) {
                std::size_t k = 0;
                if (zeilen == 4) {
                    const std::uint32_t f0 = fl[i0], f1 = fl[i0 + s], f2 = fl[i0 + 2 * s], f3 = fl[i0 + 3 * s];
                    // Every sample significant or coded: only the coded marks are cleared. Sig
                    // is bit 12 and Kodiert bit 15, so f | f >> 3 has bit 12 for either.
                    if (((f0 | f0 >> 3) & (f1 | f1 >> 3) & (f2 | f2 >> 3) & (f3 | f3 >> 3) & Sig) != 0) {
                        for (std::size_t i = i0; k < 4; ++k, i += s) fl[i] &= static_cast<std::uint16_t>(~Kodiert);
                        continue;
                    }
                }
                if (zeilen == 4 &&
                    ((fl[i0] | fl[i0 + s] | fl[i0 + 2 * s] | fl[i0 + 3 * s]) & (Sig | Kodiert | Nachbarn)) == 0) {
                    if (!mq.Bit(kx[17])) continue;
                    k = static_cast<std::size_t>(mq.Bit(kx[18]) << 1);
                    k |= static_cast<std::size_t>(mq.Bit(kx[18]));
                    std::size_t i = i0 + k * s;
                    signifikant(i, m);
                    for (++k, i += s; k < 4; ++k, i += s)
                        if (mq.Bit(kx[zero[fl[i] & Nachbarn]])) signifikant(i, m);
                    continue;
                }
                for (std::size_t i = i0; k < zeilen; ++k, i += s) {
                    const std::uint32_t f = fl[i];
                    if (f & (Sig | Kodiert)) {
                        fl[i] = static_cast<std::uint16_t>(f & ~Kodiert);
                        continue;
                    }
                    if (mq.Bit(kx[zero[f & Nachbarn]])) signifikant(i, m);
                }
            }
        }
    };

    std::int32_t gelaufen = 0, letzte = 0;
    for (std::int32_t p = bitPlanes - 1; p >= 0 && gelaufen < passes; --p) {
        letzte = p;
        const Betrag m = Betrag{1} << p;
        if (p != bitPlanes - 1) {
            signifikanz(m);
            if (++gelaufen >= passes) break;
            verfeinerung(m);
            if (++gelaufen >= passes) break;
        }
        aufraeumen(m);
        ++gelaufen;
    }
    return letzte;
}

// The signed indices: a decoded magnitude gets half of the last plane's bit (the midpoint of
// what is left undecoded), clamped to int32.
// Dequantised output: the index times the band's step.
inline void Setze(std::int32_t* ziel, std::int32_t v, double) noexcept { *ziel = v; }
inline void Setze(double* ziel, std::int32_t v, double step) noexcept { *ziel = static_cast<double>(v) * step; }

template <class Betrag, class Ziel>
void Schreibe(const std::uint16_t* fl, const Betrag* mag, std::size_t uw, std::size_t uh, std::int32_t letzte,
              Ziel* out, std::size_t stride, double step) {
    const std::size_t s = uw + 2;
    const Betrag halb = letzte > 0 ? Betrag{1} << (letzte - 1) : 0;
    constexpr Betrag grenze = std::numeric_limits<std::int32_t>::max();
    for (std::size_t y = 0; y < uh; ++y) {
        Ziel* zeile = out + y * stride;
        const std::uint16_t* f = fl + (y + 1) * s + 1;
        const Betrag* m = mag + (y + 1) * s + 1;
        for (std::size_t x = 0; x < uw; ++x) {
            const auto v = static_cast<std::int32_t>((f[x] & Sig) ? std::min<Betrag>(m[x] | halb, grenze) : 0);
            Setze(zeile + x, f[x] & Neg ? -v : v, step);
        }
    }
}

}  // namespace

void Jpeg2000BlockDecoder::Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                  std::int32_t bitPlanes, Jpeg2000Subband orientation, std::int32_t passes,
                                  std::int32_t* out, std::size_t stride) {
    Dekodiere(data, width, height, bitPlanes, orientation, passes, out, stride, 1.0);
}

void Jpeg2000BlockDecoder::Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                  std::int32_t bitPlanes, Jpeg2000Subband orientation, std::int32_t passes,
                                  double* out, std::size_t stride, double step) {
    Dekodiere(data, width, height, bitPlanes, orientation, passes, out, stride, step);
}

template <class Ziel>
void Jpeg2000BlockDecoder::Dekodiere(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                     std::int32_t bitPlanes, Jpeg2000Subband orientation, std::int32_t passes,
                                     Ziel* out, std::size_t stride, double step) {
    if (width <= 0 || height <= 0) return;
    const auto uw = static_cast<std::size_t>(width), uh = static_cast<std::size_t>(height);
    if (bitPlanes <= 0 || passes <= 0) {
        for (std::size_t y = 0; y < uh; ++y)
            for (std::size_t x = 0; x < uw; ++x) Setze(out + y * stride + x, 0, step);
        return;
    }
    bitPlanes = std::min(bitPlanes, 62);
    daten_.assign(data.begin(), data.end());
    daten_.push_back(0xFF);
    daten_.push_back(0xFF);
    const std::size_t n = (uw + 2) * (uh + 2);
    if (flaggen_.size() < n) flaggen_.resize(n);
    std::fill_n(flaggen_.begin(), n, std::uint16_t{0});
    const std::uint8_t* const zero = Tafeln.zero[static_cast<std::size_t>(orientation) & 3].data();
    if (bitPlanes <= 31) {
        if (betrag32_.size() < n) betrag32_.resize(n);
        const std::int32_t letzte =
            Durchgaenge(daten_.data(), uw, uh, bitPlanes, zero, passes, flaggen_.data(), betrag32_.data());
        Schreibe(flaggen_.data(), betrag32_.data(), uw, uh, letzte, out, stride, step);
    } else {
        if (betrag64_.size() < n) betrag64_.resize(n);
        const std::int32_t letzte =
            Durchgaenge(daten_.data(), uw, uh, bitPlanes, zero, passes, flaggen_.data(), betrag64_.data());
        Schreibe(flaggen_.data(), betrag64_.data(), uw, uh, letzte, out, stride, step);
    }
}

}  // namespace orvane::bilder::jpeg2000
