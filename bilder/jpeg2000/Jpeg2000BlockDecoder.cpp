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

// A context's state as the pass loops keep it: Qe in the low 16 bits, the context value (state
// index · 2 + MPS) above them, so that a decision reads Qe and MPS without a table look-up.
std::uint32_t MqStart(int context) noexcept {
    return static_cast<std::uint32_t>(context) << 16 | MqDecoder::Qe(context);
}
// Per context value: the states after an MPS and after an LPS.
struct MqEintrag {
    std::uint32_t nachMps, nachLps;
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
        z.mq[static_cast<std::size_t>(i)] = {MqStart(MqDecoder::NachMps(i)), MqStart(MqDecoder::NachLps(i))};
    return z;
}();

// MqDecoder's arithmetic (C.3.2 to C.3.4) on data that ends in two 0xFF bytes: the pointer never
// passes the first of them, since an 0xFF followed by a byte above 0x8F is a marker at which the
// decoder stays and feeds 1-bits. The object lives only inside Durchgaenge, so the compiler keeps
// its registers in machine registers.
//
// C is held in 64 bits: the upper 32 are MqDecoder's C register, the lower ones bytes read ahead,
// each at the place it would take once shifted there, so that a byte input is due only every few
// decisions. Additions commute, so this gives the same register as reading each byte when it is
// needed, with one exception: a byte after 0xFF that has its top bit set overlaps the 0xFF and
// carries into it, which would reach the compared bits early. Such a byte is read only at the
// point MqDecoder reads it, when nothing is ahead. The decision itself is made without branches:
// which half of the interval C lies in and whether the conditional exchange applies are both
// unpredictable in the dense contexts.
class Mq {
public:
    explicit Mq(const std::uint8_t* daten) noexcept : bp_(daten) {
        std::uint32_t c = static_cast<std::uint32_t>(*bp_) << 16;
        int ct;
        if (*bp_ == 0xFF) {
            if (bp_[1] > 0x8F) {
                c += 0xFF00;
                ct = 8;
            } else {
                ++bp_;
                c += static_cast<std::uint32_t>(*bp_) << 9;
                ct = 7;
            }
        } else {
            ++bp_;
            c += static_cast<std::uint32_t>(*bp_) << 8;
            ct = 8;
        }
        c_ = static_cast<std::uint64_t>(c << 7) << 32;
        ct_ = ct - 7;
        a_ = 0x8000;
    }

    [[gnu::always_inline]] int Bit(std::uint32_t& zustand) noexcept {
        const std::uint32_t z = zustand;
        const std::uint32_t q = z & 0xFFFFu;
        const MqEintrag e = Tafeln.mq[z >> 16];
        const std::uint64_t qs = static_cast<std::uint64_t>(q) << 48;
        const std::uint32_t a = a_ - q;
        // Masks rather than conditions: written as selections, the compiler turns some of them
        // into branches, which the dense contexts mispredict about every other decision.
        // All ones when C's upper 16 bits lie below Qe.
        const std::uint64_t unten = std::uint64_t{0} - static_cast<std::uint64_t>(c_ < qs);
        const auto unten32 = static_cast<std::uint32_t>(unten);
        const std::uint32_t lps = unten32 ^ (0u - static_cast<std::uint32_t>(a < q));
        const std::uint32_t an = a ^ ((a ^ q) & unten32);
        c_ -= qs & ~unten;
        // an lies in 1..0xFFFF: the doublings that bring it to 0x8000 or more, none after an MPS
        // that leaves A large enough (then the context keeps its state; an LPS always doubles).
        const int n = __builtin_clz(an) - 16;
        const int d = static_cast<int>(((z >> 16) ^ lps) & 1);
        const std::uint32_t neu = e.nachMps ^ ((e.nachMps ^ e.nachLps) & lps);
        const std::uint32_t wechsel = (an >> 15) - 1;  // all ones when A needs doubling
        zustand = z ^ ((z ^ neu) & wechsel);
        a_ = an;
        if (n > ct_) [[unlikely]] {
            Schiebe(n);
        } else {
            a_ <<= n;
            c_ <<= n;
            ct_ -= n;
        }
        return d;
    }

private:
    // The next byte into C at the place given by the bits ahead; false for a byte that may only
    // come in with nothing ahead.
    bool Lies() noexcept {
        if (*bp_ == 0xFF) {
            const std::uint8_t naechstes = bp_[1];
            if (naechstes > 0x8F) {
                c_ += std::uint64_t{0xFF} << (40 - ct_);
                ct_ += 8;
                return true;
            }
            if (naechstes >= 0x80 && ct_ != 0) return false;
            ++bp_;
            c_ += static_cast<std::uint64_t>(naechstes) << (41 - ct_);
            ct_ += 7;
            return true;
        }
        ++bp_;
        c_ += static_cast<std::uint64_t>(*bp_) << (40 - ct_);
        ct_ += 8;
        return true;
    }
    // n doublings with fewer than n bits ahead: bytes are read up to 32 bits ahead; one that has to
    // wait for an empty register gets it by first shifting out what is there.
    void Schiebe(int n) noexcept {
        while (true) {
            while (ct_ <= 32 && Lies()) {
            }
            if (n <= ct_) break;
            a_ <<= ct_;
            c_ <<= ct_;
            n -= ct_;
            ct_ = 0;
        }
        a_ <<= n;
        c_ <<= n;
        ct_ -= n;
    }

    const std::uint8_t* bp_;
    std::uint64_t c_ = 0;
    std::uint32_t a_ = 0x8000;
    int ct_ = 0;
};

// The flags of a stripe column: the four samples' 16-bit words in one 64-bit word, row k in
// bits 16k.. 16k + 15. A block of s = width + 2 columns (one padding column either side) holds
// ceil(height / 4) + 2 stripes (one padding stripe above and below); magnitudes sit at four times
// the word's index plus the row.
constexpr std::uint64_t Spur(std::uint32_t f) noexcept { return 0x0001000100010001ull * f; }
constexpr std::uint64_t SigSpur = Spur(Sig), KodiertSpur = Spur(Kodiert), NachbarSpur = Spur(Nachbarn);
constexpr std::uint64_t EinsSpur = Spur(1);
// Bit 0 of each row's part for the rows a stripe has (all four but in a block's last one).
constexpr std::uint64_t Reihen(std::size_t zeilen) noexcept {
    return zeilen >= 4 ? EinsSpur : EinsSpur & ((std::uint64_t{1} << (16 * zeilen)) - 1);
}
// Bit 0 of each row's part for the rows that are insignificant and have a significant neighbour.
constexpr std::uint64_t Offen(std::uint64_t F) noexcept {
    return ((((F & NachbarSpur) + NachbarSpur) >> 8) & ~(F >> 12)) & EinsSpur;
}

// The passes of one block; Betrag holds the magnitude bits of up to 31 or 62 planes. Returns the
// plane of the last pass run.
template <class Betrag>
std::int32_t Durchgaenge(const std::uint8_t* daten, std::size_t uw, std::size_t uh, std::int32_t bitPlanes,
                       const std::uint8_t* zero, std::int32_t passes, std::uint64_t* fl, Betrag* mag) {
    const std::size_t s = uw + 2;
    Mq mq(daten);
    // Jpeg2000Ebcot::InitialContexts: UNIFORM at 46, run-length at 3, zero context 0 at 4.
    std::uint32_t kx[19];
    std::fill_n(kx, 19, MqStart(0));
    kx[0] = MqStart(8);
    kx[17] = MqStart(6);
    kx[18] = MqStart(92);

    // Sample k of the column at i, whose word the caller holds in F, turns significant with
    // magnitude bit m: its sign is decoded and its neighbours learn it, those in the same column
    // in F, the others in memory.
    const auto signifikant = [&](std::uint64_t& F, std::size_t i, unsigned k, Betrag m) {
        mag[i * 4 + k] = m;
        const auto f = static_cast<std::uint32_t>(F >> (16 * k));
        const unsigned sc = Tafeln.vorzeichen[(f & 0xFu) | ((f >> 4) & 0xF0u)];
        const std::uint64_t negativ = static_cast<unsigned>(mq.Bit(kx[sc >> 1])) ^ (sc & 1);
        const unsigned sk = 16 * k;
        F |= (Sig | negativ * Neg) << sk;
        // West and east neighbours: the same row, and the diagonals above and below.
        const std::uint64_t west = (E | negativ * ENeg) << sk, ost = (W | negativ * WNeg) << sk;
        constexpr std::uint64_t obenW = SE, obenO = SW, untenW = NE, untenO = NW;
        const std::uint64_t nord = S | negativ * SNeg, sued = N | negativ * NNeg;
        std::uint64_t w = west, o = ost;
        if (k == 0) {
            fl[i - s - 1] |= obenW << 48;
            fl[i - s] |= nord << 48;
            fl[i - s + 1] |= obenO << 48;
        } else {
            w |= obenW << (sk - 16);
            o |= obenO << (sk - 16);
            F |= nord << (sk - 16);
        }
        if (k == 3) {
            fl[i + s - 1] |= untenW;
            fl[i + s] |= sued;
            fl[i + s + 1] |= untenO;
        } else {
            w |= untenW << (sk + 16);
            o |= untenO << (sk + 16);
            F |= sued << (sk + 16);
        }
        fl[i - 1] |= w;
        fl[i + 1] |= o;
    };

    const std::size_t streifen = (uh + 3) / 4;
    // D.3.1: insignificant samples with a significant neighbour.
    const auto signifikanz = [&](Betrag m) {
        for (std::size_t j = 0; j < streifen; ++j) {
            const std::uint64_t reihen = Reihen(uh - 4 * j);
            for (std::size_t i = (j + 1) * s + 1, ende = i + uw; i < ende; ++i) {
                std::uint64_t F = fl[i];
                // The rows to code, lowest first: insignificant with a significant neighbour, which
                // a row turning significant may make of the rows below it.
                std::uint64_t offen = Offen(F) & reihen;
                if (offen == 0) continue;
                do {
                    const auto sk = static_cast<unsigned>(std::countr_zero(offen));
                    const auto f = static_cast<std::uint32_t>(F >> sk);
                    F |= std::uint64_t{Kodiert} << sk;
                    if (mq.Bit(kx[zero[f & Nachbarn]])) {
                        signifikant(F, i, sk / 16, m);
                        offen = Offen(F) & reihen & (~std::uint64_t{0} << sk << 1);
                    } else {
                        offen &= offen - 1;
                    }
                } while (offen != 0);
                fl[i] = F;
            }
        }
    };
    // D.3.3: significant samples not coded in this plane.
    const auto verfeinerung = [&](Betrag m) {
        for (std::size_t j = 0; j < streifen; ++j) {
            for (std::size_t i = (j + 1) * s + 1, ende = i + uw; i < ende; ++i) {
                std::uint64_t F = fl[i];
                std::uint64_t offen = (F >> 12) & ~(F >> 15) & EinsSpur;
                if (offen == 0) continue;
                Betrag* const spalte = mag + i * 4;
                do {
                    const unsigned sk = static_cast<unsigned>(std::countr_zero(offen));
                    offen &= offen - 1;
                    const auto f = static_cast<std::uint32_t>(F >> sk);
                    const std::size_t ctx = (f & Verfeinert) ? 16 : (f & Nachbarn) ? 15 : 14;
                    const Betrag bit = m & (Betrag{0} - static_cast<Betrag>(mq.Bit(kx[ctx])));
                    spalte[sk / 16] |= bit;
                    F |= std::uint64_t{Verfeinert} << sk;
                } while (offen != 0);
                fl[i] = F;
            }
        }
    };
    // D.3.4: the rest, with run-length coding of empty columns; it also clears the plane's coded
    // marks, which the next plane starts without.
    const auto aufraeumen = [&](Betrag m) {
        for (std::size_t j = 0; j < streifen; ++j) {
            const std::uint64_t reihen = Reihen(uh - 4 * j);
            for (std::size_t i = (j + 1) * s + 1, ende = i + uw; i < ende; ++i) {
                std::uint64_t F = fl[i];
                // Every sample significant or coded: only the coded marks are cleared. Sig is
                // bit 12 and Kodiert bit 15, so F | F >> 3 has bit 12 for either.
                if (((F | F >> 3) & SigSpur) == SigSpur) {
                    fl[i] = F & ~KodiertSpur;
                    continue;
                }
                if (reihen == EinsSpur && (F & (SigSpur | KodiertSpur | NachbarSpur)) == 0) {
                    if (!mq.Bit(kx[17])) continue;
                    unsigned k = static_cast<unsigned>(mq.Bit(kx[18]) << 1);
                    k |= static_cast<unsigned>(mq.Bit(kx[18]));
                    signifikant(F, i, k, m);
                    for (++k; k < 4; ++k) {
                        const auto f = static_cast<std::uint32_t>(F >> (16 * k));
                        if (mq.Bit(kx[zero[f & Nachbarn]])) signifikant(F, i, k, m);
                    }
                    fl[i] = F;
                    continue;
                }
                // The rows neither significant nor coded, lowest first; turning significant
                // changes no other row's part in this.
                for (std::uint64_t offen = ~((F >> 12) | (F >> 15)) & reihen; offen != 0; offen &= offen - 1) {
                    const auto sk = static_cast<unsigned>(std::countr_zero(offen));
                    const auto f = static_cast<std::uint32_t>(F >> sk);
                    if (mq.Bit(kx[zero[f & Nachbarn]])) signifikant(F, i, sk / 16, m);
                }
                fl[i] = F & ~KodiertSpur;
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
void Schreibe(const std::uint64_t* fl, const Betrag* mag, std::size_t uw, std::size_t uh, std::int32_t letzte,
              Ziel* out, std::size_t stride, double step) {
    const std::size_t s = uw + 2;
    const Betrag halb = letzte > 0 ? Betrag{1} << (letzte - 1) : 0;
    constexpr Betrag grenze = std::numeric_limits<std::int32_t>::max();
    // A stripe at a time: each column's word and its four magnitudes are read once, for the four
    // rows of the output.
    for (std::size_t y0 = 0; y0 < uh; y0 += 4) {
        const std::size_t zeilen = std::min<std::size_t>(4, uh - y0), i0 = (y0 / 4 + 1) * s + 1;
        const std::uint64_t* f = fl + i0;
        const Betrag* m = mag + i0 * 4;
        Ziel* ziel = out + y0 * stride;
        for (std::size_t x = 0; x < uw; ++x) {
            const std::uint64_t F = f[x];
            for (std::size_t k = 0; k < zeilen; ++k) {
                const auto g = static_cast<std::uint32_t>(F >> (16 * k));
                const auto v =
                    static_cast<std::int32_t>((g & Sig) ? std::min<Betrag>(m[4 * x + k] | halb, grenze) : 0);
                Setze(ziel + k * stride + x, g & Neg ? -v : v, step);
            }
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
    const std::size_t n = (uw + 2) * ((uh + 3) / 4 + 2);
    if (flaggen_.size() < n) flaggen_.resize(n);
    std::fill_n(flaggen_.begin(), n, std::uint64_t{0});
    const std::uint8_t* const zero = Tafeln.zero[static_cast<std::size_t>(orientation) & 3].data();
    if (bitPlanes <= 31) {
        if (betrag32_.size() < 4 * n) betrag32_.resize(4 * n);
        const std::int32_t letzte =
            Durchgaenge(daten_.data(), uw, uh, bitPlanes, zero, passes, flaggen_.data(), betrag32_.data());
        Schreibe(flaggen_.data(), betrag32_.data(), uw, uh, letzte, out, stride, step);
    } else {
        if (betrag64_.size() < 4 * n) betrag64_.resize(4 * n);
        const std::int32_t letzte =
            Durchgaenge(daten_.data(), uw, uh, bitPlanes, zero, passes, flaggen_.data(), betrag64_.data());
        Schreibe(flaggen_.data(), betrag64_.data(), uw, uh, letzte, out, stride, step);
    }
}

}  // namespace orvane::bilder::jpeg2000
