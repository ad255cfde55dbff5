/*
 * Turns the coded bytes of one code-block into signed quantisation indices, working from the
 * highest bit-plane down. Decode builds a padded Block, wraps the MQ decoder and its 19 context
 * states in a decision function and hands both to Laufe, which runs the passes in order. A pass
 * picks a context from the Block's arrays, asks for one decision and writes the outcome back at
 * once, so later contexts depend on earlier decisions and the scan order must not change. The
 * passes are templates over the decision function; the public ones run the same code through a
 * CodeBit.
 */
#include "bilder/jpeg2000/Jpeg2000Ebcot.h"

#include <algorithm>
#include <array>
#include <limits>

#include "bilder/jpeg2000/MqDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

namespace {
const std::array<std::uint8_t, 45>& ZeroTabelleFuer(Jpeg2000Subband o);
}  // namespace

Jpeg2000Ebcot::Block::Block(std::int32_t width, std::int32_t height, Jpeg2000Subband orientation)
    : w_(width), h_(height), zeroTabelle_(&ZeroTabelleFuer(orientation)) {
    if (width <= 0 || height <= 0)
        throw plattform::BereichsFehler("Breite und Hoehe des Code-Blocks muessen positiv sein.", "w");
    // A border of one sample on each side lets the neighbour lookups run without bounds tests; a
    // 64 × 64 block takes 66 × 66 = 4356 entries.
    const auto n = static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2);
    zustand_.assign(n, 0);
    verfeinert_.assign(n, 0);
    kodiert_.assign(n, 0);
    betrag_.assign(n, 0);
    nachbarn_.assign(n, 0);
}

namespace {

using ZeroTabelle = std::array<std::uint8_t, 45>;

// Index (h * 3 + v) * 5 + d with h and v in 0..2 and d in 0..4, so h = 1, v = 2, d = 3 is entry
// 28. The tables are built once on first use and outlive every Block that points to one.
const ZeroTabelle& ZeroTabelleFuer(Jpeg2000Subband o) {
    static const std::array<ZeroTabelle, 4> tabellen = [] {
        std::array<ZeroTabelle, 4> t{};
        for (int k = 0; k < 4; ++k)
            for (int h = 0; h < 3; ++h)
                for (int v = 0; v < 3; ++v)
                    for (int d = 0; d < 5; ++d)
                        t[static_cast<std::size_t>(k)][static_cast<std::size_t>((h * 3 + v) * 5 + d)] =
                            static_cast<std::uint8_t>(
                                Jpeg2000Ebcot::ZeroContextFor(static_cast<Jpeg2000Subband>(k), h, v, d));
        return t;
    }();
    return tabellen[static_cast<std::size_t>(o) & 3];
}

}  // namespace

// Table D.1 by (H, V, D) for one orientation; HL exchanges H and V, HH leads with D.
int Jpeg2000Ebcot::ZeroContextFor(Jpeg2000Subband o, int h, int v, int d) noexcept {
    if (o == Jpeg2000Subband::HH) {
        const int hv = h + v;
        if (d >= 3) return 8;
        if (d == 2) return hv >= 1 ? 7 : 6;
        if (d == 1) return hv >= 2 ? 5 : hv == 1 ? 4 : 3;
        return hv >= 2 ? 2 : hv == 1 ? 1 : 0;
    }
    // Only the local copies are exchanged: HL with h = 0, v = 2 goes on as h = 2 and gives 8.
    if (o == Jpeg2000Subband::HL) std::swap(h, v);
    if (h == 2) return 8;
    if (h == 1) return v >= 1 ? 7 : d >= 1 ? 6 : 5;
    if (v == 2) return 4;
    if (v == 1) return 3;
    return d >= 2 ? 2 : d == 1 ? 1 : 0;
}

// Opposite sign patterns share a context and differ in the XOR bit: (1, -1) gives {11, 0} and (-1,
// 1) gives {11, 1}.
std::pair<int, int> Jpeg2000Ebcot::SignContextFor(int h, int v) noexcept {
    if (h > 0) return {v > 0 ? 13 : v == 0 ? 12 : 11, 0};
    if (h < 0) return {v > 0 ? 11 : v == 0 ? 12 : 13, 1};
    if (v > 0) return {10, 0};
    if (v == 0) return {9, 0};
    return {10, 1};
}

int Jpeg2000Ebcot::Block::ZeroContext(std::int32_t x, std::int32_t y) const noexcept {
    const std::size_t i = Index(x, y), s = static_cast<std::size_t>(w_ + 2);
    const auto z = [&](std::size_t k) { return zustand_[k] != 0 ? 1 : 0; };
    const int h = z(i - 1) + z(i + 1);
    const int v = z(i - s) + z(i + s);
    const int d = z(i - s - 1) + z(i - s + 1) + z(i + s - 1) + z(i + s + 1);
    return (*zeroTabelle_)[static_cast<std::size_t>((h * 3 + v) * 5 + d)];
}

std::pair<int, int> Jpeg2000Ebcot::Block::SignContext(std::int32_t x, std::int32_t y) const noexcept {
    const std::size_t i = Index(x, y), s = static_cast<std::size_t>(w_ + 2);
    // Two neighbours of the same sign add up to 2 and are clamped to 1; opposite signs cancel to
    // 0, like no neighbour.
    const int h = std::clamp(zustand_[i - 1] + zustand_[i + 1], -1, 1);
    const int v = std::clamp(zustand_[i - s] + zustand_[i + s], -1, 1);
    return SignContextFor(h, v);
}

int Jpeg2000Ebcot::Block::RefinementContext(std::int32_t x, std::int32_t y) const noexcept {
    const std::size_t i = Index(x, y);
    // The neighbours matter for the first refinement of a sample only; from the second on the
    // context is 16.
    if (verfeinert_[i]) return 16;
    return nachbarn_[i] != 0 ? 15 : 14;
}

// Needs all four rows from y inside the block, which the caller checks. The neighbour counts also
// cover the rows just above and below the stripe.
bool Jpeg2000Ebcot::Block::ColumnEligibleForRun(std::int32_t x, std::int32_t y) const noexcept {
    for (std::int32_t k = y; k < y + 4; ++k) {
        const std::size_t i = Index(x, k);
        if (zustand_[i] != 0 || kodiert_[i] || nachbarn_[i] != 0) return false;
    }
    return true;
}

// By their use here 0 to 8 are the zero contexts, 9 to 13 the sign, 14 to 16 refinement, 17 the
// run and 18 the position in it. Every block starts from a fresh set.
std::vector<std::int32_t> Jpeg2000Ebcot::InitialContexts() {
    std::vector<std::int32_t> c(19, 0);
    c[0] = 8;
    c[17] = 6;
    c[18] = 92;
    return c;
}

// Must run at most once per sample, or the neighbour counts would exceed the true number of
// significant neighbours.
template <class F>
void Jpeg2000Ebcot::Signifikant(Block& b, std::int32_t x, std::int32_t y, std::int32_t p, F& decode) {
    const std::size_t i = b.Index(x, y);
    b.betrag_[i] |= std::int64_t{1} << p;
    const auto [ctx, xorBit] = b.SignContext(x, y);
    const int vorzeichen = decode(ctx) ^ xorBit;
    b.zustand_[i] = vorzeichen ? -1 : 1;
    const std::size_t s = static_cast<std::size_t>(b.w_ + 2);
    // Keeps the counts in step with zustand_. Samples at the edge also raise border entries, which
    // no pass reads.
    for (const std::size_t k : {i - s - 1, i - s, i - s + 1, i - 1, i + 1, i + s - 1, i + s, i + s + 1}) ++b.nachbarn_[k];
}

template <class F>
void Jpeg2000Ebcot::Signifikanz(Block& b, std::int32_t p, F& decode) {
    for (std::int32_t y0 = 0; y0 < b.h_; y0 += 4)
        for (std::int32_t x = 0; x < b.w_; ++x)
            for (std::int32_t y = y0; y < std::min(y0 + 4, b.h_); ++y) {
                const std::size_t i = b.Index(x, y);
                // Zero context 0 is exactly "no significant neighbour".
                if (b.zustand_[i] != 0 || b.nachbarn_[i] == 0) continue;
                const int ctx = b.ZeroContext(x, y);
                // Marked even when the decision is 0: cleanup must not code the sample again in
                // this plane, and refinement must skip one that has just become significant.
                b.kodiert_[i] = 1;
                if (decode(ctx)) Signifikant(b, x, y, p, decode);
            }
}

template <class F>
void Jpeg2000Ebcot::Verfeinerung(Block& b, std::int32_t p, F& decode) {
    for (std::int32_t y0 = 0; y0 < b.h_; y0 += 4)
        for (std::int32_t x = 0; x < b.w_; ++x)
            for (std::int32_t y = y0; y < std::min(y0 + 4, b.h_); ++y) {
                const std::size_t i = b.Index(x, y);
                if (b.zustand_[i] == 0 || b.kodiert_[i]) continue;
                if (decode(b.RefinementContext(x, y))) b.betrag_[i] |= std::int64_t{1} << p;
                // Set after the context was taken, so that the first refinement still sees 14 or
                // 15.
                b.verfeinert_[i] = 1;
            }
}

template <class F>
void Jpeg2000Ebcot::Aufraeumen(Block& b, std::int32_t p, F& decode) {
    for (std::int32_t y0 = 0; y0 < b.h_; y0 += 4)
        for (std::int32_t x = 0; x < b.w_; ++x) {
            const std::int32_t ende = std::min(y0 + 4, b.h_);
            std::int32_t y = y0;
            // A last stripe of fewer than four rows never uses the run; its samples are decided
            // one by one.
            if (ende - y0 == 4 && b.ColumnEligibleForRun(x, y0)) {
                // A single 0 leaves all four samples insignificant in this plane.
                if (!decode(17)) continue;
                const int r = decode(18) << 1 | decode(18);
                y = y0 + r;
                // The position already tells that this sample is significant, so only its sign is
                // decoded; the samples above it need no decision.
                Signifikant(b, x, y, p, decode);
                ++y;
                // No test for earlier coding is needed, since the run condition found all four
                // samples untouched.
                for (; y < ende; ++y) {
                    b.kodiert_[b.Index(x, y)] = 1;
                    if (decode(b.ZeroContext(x, y))) Signifikant(b, x, y, p, decode);
                }
                continue;
            }
            for (; y < ende; ++y) {
                const std::size_t i = b.Index(x, y);
                if (b.zustand_[i] != 0 || b.kodiert_[i]) continue;
                if (decode(b.ZeroContext(x, y))) Signifikant(b, x, y, p, decode);
            }
        }
}

// The top plane has only a cleanup pass, as nothing is significant yet. With 8 planes and 5
// passes, plane 7 takes one, plane 6 three and plane 5 one, so 5 is returned.
template <class F>
std::int32_t Jpeg2000Ebcot::Laufe(Block& b, std::int32_t bitPlanes, F& decode, std::int32_t passes) {
    std::int32_t gelaufen = 0, letzte = 0;
    for (std::int32_t p = bitPlanes - 1; p >= 0 && gelaufen < passes; --p) {
        std::fill(b.kodiert_.begin(), b.kodiert_.end(), std::uint8_t{0});
        letzte = p;
        if (p != bitPlanes - 1) {
            Signifikanz(b, p, decode);
            if (++gelaufen >= passes) break;
            Verfeinerung(b, p, decode);
            if (++gelaufen >= passes) break;
        }
        Aufraeumen(b, p, decode);
        ++gelaufen;
    }
    return letzte;
}

std::int32_t Jpeg2000Ebcot::Run(Block& b, std::int32_t bitPlanes, const CodeBit& decode, std::int32_t passes) {
    return Laufe(b, bitPlanes, decode, passes);
}
void Jpeg2000Ebcot::SignificancePass(Block& b, std::int32_t p, const CodeBit& decode) { Signifikanz(b, p, decode); }
void Jpeg2000Ebcot::RefinementPass(Block& b, std::int32_t p, const CodeBit& decode) { Verfeinerung(b, p, decode); }
void Jpeg2000Ebcot::CleanupPass(Block& b, std::int32_t p, const CodeBit& decode) { Aufraeumen(b, p, decode); }
void Jpeg2000Ebcot::BecomeSignificant(Block& b, std::int32_t x, std::int32_t y, std::int32_t p, const CodeBit& decode) {
    Signifikant(b, x, y, p, decode);
}

std::vector<std::int32_t> Jpeg2000Ebcot::Decode(std::span<const std::uint8_t> data, std::int32_t width,
                                                std::int32_t height, std::int32_t bitPlanes,
                                                Jpeg2000Subband orientation, std::int32_t passes) {
    // Built before the early return, so a bad size throws even when there is nothing to decode.
    Block b(width, height, orientation);
    std::vector<std::int32_t> aus(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (bitPlanes <= 0 || passes <= 0) return aus;
    // Keeps the highest shift at 61, within a signed 64-bit magnitude.
    bitPlanes = std::min(bitPlanes, 62);
    MqDecoder mq(data, 0, data.size());
    std::vector<std::int32_t> kontexte = InitialContexts();
    auto decode = [&](int ctx) { return mq.DecodeUnchecked(kontexte[static_cast<std::size_t>(ctx)]); };
    const std::int32_t f = Laufe(b, bitPlanes, decode, passes);
    constexpr std::int64_t grenze = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::size_t i = b.Index(x, y);
            std::int64_t m = b.betrag_[i];
            // Sets the value to the middle of the range left open by undecoded planes: with f = 3
            // a magnitude of 40 stands for 40..47 and becomes 44. Zeros stay zero.
            if (m != 0 && f > 0) m |= std::int64_t{1} << (f - 1);
            m = std::min(m, grenze);
            aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                static_cast<std::int32_t>(b.zustand_[i] < 0 ? -m : m);
        }
    return aus;
}

}  // namespace orvane::bilder::jpeg2000
