// The reconstruction of a decoded tile: inverse wavelet, inverse component transform, level shift
// and rounding to the components' ranges. Apart from the packet and header reading because these
// loops run once per sample: the build compiles them with their own options (vectorised rounding,
// and under the fuzzer no comparison tracing, since their compares are of computed samples).
#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <memory>

#include "bilder/jpeg2000/Jpeg2000Dwt.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"
#include "plattform/GrosseSeiten.h"

namespace orvane::bilder::jpeg2000 {

void Jpeg2000ImageDecoder::InverseReversibleColorTransform(std::span<std::int32_t> p0, std::span<std::int32_t> p1,
                                                           std::span<std::int32_t> p2) noexcept {
    const std::size_t n = std::min({p0.size(), p1.size(), p2.size()});
    std::int32_t *const a = p0.data(), *const b = p1.data(), *const c = p2.data();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t y0 = a[i], y1 = b[i], y2 = c[i];
        const std::int64_t g = y0 - ((y1 + y2) >> 2);
        a[i] = static_cast<std::int32_t>(y2 + g);
        b[i] = static_cast<std::int32_t>(g);
        c[i] = static_cast<std::int32_t>(y1 + g);
    }
}

void Jpeg2000ImageDecoder::InverseIrreversibleColorTransform(std::span<double> p0, std::span<double> p1,
                                                             std::span<double> p2) noexcept {
    const std::size_t n = std::min({p0.size(), p1.size(), p2.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const double y = p0[i], cb = p1[i], cr = p2[i];
        p0[i] = y + 1.402 * cr;
        p1[i] = y - 0.344136 * cb - 0.714136 * cr;
        p2[i] = y + 1.772 * cb;
    }
}

Jpeg2000Image Jpeg2000ImageDecoder::ReconstructReversible(const Jpeg2000Codestream& cs,
                                                          const std::vector<Jpeg2000Component>& comps,
                                                          std::int32_t w, std::int32_t h, std::int32_t levels,
                                                          std::vector<std::vector<std::int32_t>> planes) {
    for (auto& p : planes) Jpeg2000Dwt::Inverse(p, w, h, levels);
    if (cs.CodingStyle().UseMct && planes.size() >= 3) InverseReversibleColorTransform(planes[0], planes[1], planes[2]);
    for (std::size_t c = 0; c < planes.size() && c < comps.size(); ++c) {
        if (comps[c].Signed) continue;
        const std::int64_t d = comps[c].BitDepth, max = (std::int64_t{1} << d) - 1;
        for (auto& v : planes[c]) {
            const std::int64_t x = v + (std::int64_t{1} << (d - 1));
            v = static_cast<std::int32_t>(x < 0 ? 0 : x > max ? max : x);
        }
    }
    const auto n = static_cast<std::int32_t>(planes.size());
    return {w, h, n, std::make_shared<const std::vector<std::vector<std::int32_t>>>(std::move(planes))};
}

Jpeg2000Image Jpeg2000ImageDecoder::ReconstructReversibleInterleaved(const Jpeg2000Codestream& cs,
                                                                     const std::vector<Jpeg2000Component>& comps,
                                                                     std::int32_t w, std::int32_t h,
                                                                     std::int32_t levels,
                                                                     std::vector<std::vector<std::int32_t>> planes) {
    const auto uw = static_cast<std::size_t>(w);
    const bool mct = cs.CodingStyle().UseMct && planes.size() >= 3;
    std::vector<std::span<std::int32_t>> ebenen(planes.begin(), planes.end());
    // Each row as the wavelet finishes it, while it is in the cache: the steps of
    // ReconstructReversible after the wavelet, in the same order.
    Jpeg2000Dwt::InverseInterleaved(ebenen, w, h, levels, [&](std::size_t, std::span<std::int32_t* const> zeilen) {
        const auto zeile = [&](std::size_t c) { return std::span<std::int32_t>(zeilen[c], uw); };
        if (mct) InverseReversibleColorTransform(zeile(0), zeile(1), zeile(2));
        for (std::size_t c = 0; c < zeilen.size() && c < comps.size(); ++c) {
            if (comps[c].Signed) continue;
            const std::int64_t d = comps[c].BitDepth, max = (std::int64_t{1} << d) - 1;
            for (auto& v : zeile(c)) {
                const std::int64_t x = v + (std::int64_t{1} << (d - 1));
                v = static_cast<std::int32_t>(x < 0 ? 0 : x > max ? max : x);
            }
        }
    });
    const auto n = static_cast<std::int32_t>(planes.size());
    return {w, h, n, std::make_shared<const std::vector<std::vector<std::int32_t>>>(std::move(planes))};
}

namespace {

// The range of a component after the level shift, and the shift itself.
struct Bereich {
    double lo, hi, shift;
};

Bereich BereichVon(const Jpeg2000Component& c) noexcept {
    const int d = c.BitDepth;
    if (c.Signed) return {-std::ldexp(1.0, d - 1), std::ldexp(1.0, d - 1) - 1, 0.0};
    return {0.0, std::ldexp(1.0, d) - 1, std::ldexp(1.0, d - 1)};
}

// floor(x + 0.5) + shift, clamped to the range (NaN to its low end). The sum is clamped before
// it is rounded, which gives the same result since floor is monotonic and the bounds are whole,
// and floor is then a truncation that stays inside int64.
std::int32_t Gerundet(double x, const Bereich& b) noexcept {
    double t = x + 0.5;
    if (!(t >= b.lo - b.shift)) t = b.lo - b.shift;
    if (t > b.hi - b.shift) t = b.hi - b.shift;
    auto i = static_cast<std::int64_t>(t);
    if (static_cast<double>(i) > t) --i;
    return static_cast<std::int32_t>(i + static_cast<std::int64_t>(b.shift));
}

// The same for ranges of up to 31 bits, whose shifted bounds lie inside int32: written as
// selects and an int32 truncation, so that the loops over whole planes vectorise.
struct Bereich32 {
    double lo, hi;
    std::int32_t shift;
};

bool Passt32(const Bereich& b) noexcept {
    return b.lo - b.shift >= -2147483648.0 && b.hi - b.shift <= 2147483647.0 && b.shift <= 2147483647.0;
}

Bereich32 Schmal(const Bereich& b) noexcept { return {b.lo - b.shift, b.hi - b.shift, static_cast<std::int32_t>(b.shift)}; }

[[gnu::always_inline]] inline std::int32_t Gerundet32(double x, const Bereich32& b) noexcept {
    double t = x + 0.5;
    t = t >= b.lo ? t : b.lo;
    t = t > b.hi ? b.hi : t;
    // floor in doubles (the truncation minus one where it rounded up), so that every step
    // works on the same lanes; the whole number converts exactly.
    double f = static_cast<double>(static_cast<std::int32_t>(t));
    f = f > t ? f - 1.0 : f;
    return static_cast<std::int32_t>(f) + b.shift;
}

// The fused colour step and rounding of three planes' samples, compiled once for the baseline
// and once for AVX2, which the CPU then picks: the same operations in the same order on wider
// vectors (no contraction into fused multiply-adds), so the same numbers.
[[gnu::always_inline]] inline void FarbeKern(const double* __restrict p0, const double* __restrict p1,
                                             const double* __restrict p2, const Bereich32 e0, const Bereich32 e1,
                                             const Bereich32 e2, std::int32_t* __restrict s0,
                                             std::int32_t* __restrict s1, std::int32_t* __restrict s2,
                                             std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        const double y = p0[i], cb = p1[i], cr = p2[i];
        s0[i] = Gerundet32(y + 1.402 * cr, e0);
        s1[i] = Gerundet32(y - 0.344136 * cb - 0.714136 * cr, e1);
        s2[i] = Gerundet32(y + 1.772 * cb, e2);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FarbeAvx2(const double* p0, const double* p1, const double* p2,
                                                const Bereich32 e0, const Bereich32 e1, const Bereich32 e2,
                                                std::int32_t* s0, std::int32_t* s1, std::int32_t* s2,
                                                std::size_t n) noexcept {
    FarbeKern(p0, p1, p2, e0, e1, e2, s0, s1, s2, n);
}

bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

// The output planes never overlap the inputs (samples and doubles).
void Farbe(const double* p0, const double* p1, const double* p2, const Bereich32 e0, const Bereich32 e1,
           const Bereich32 e2, std::int32_t* s0, std::int32_t* s1, std::int32_t* s2, std::size_t n) noexcept {
#if defined(__x86_64__)
    if (HatAvx2()) return FarbeAvx2(p0, p1, p2, e0, e1, e2, s0, s1, s2, n);
#endif
    FarbeKern(p0, p1, p2, e0, e1, e2, s0, s1, s2, n);
}

// The rows of the finest wavelet level as it hands them over: the colour step and the rounding
// take each row while it is still in the cache, so that the last level's results never go back
// to memory as doubles.
struct ZeilenAus {
    ZeilenAus(const Jpeg2000Codestream& cs, const std::vector<Jpeg2000Component>& comps,
              std::vector<std::vector<std::int32_t>>& planes, std::size_t breite)
        : komponenten(comps), ebenen(planes), w(breite), mct(cs.CodingStyle().UseMct && planes.size() >= 3) {}

    void operator()(std::size_t r, std::span<const double* const> zeilen) const {
        const auto zeile = [&](std::size_t c) { return std::span<const double>(zeilen[c], w); };
        const auto ziel = [&](std::size_t c) { return std::span<std::int32_t>(ebenen[c].data() + r * w, w); };
        std::size_t c = 0;
        if (mct) {
            Jpeg2000ImageDecoder::IrreversibleColorToSamples(zeile(0), zeile(1), zeile(2),
                                       std::span<const Jpeg2000Component, 3>(komponenten.data(), 3), ziel(0), ziel(1),
                                       ziel(2));
            c = 3;
        }
        for (; c < zeilen.size(); ++c) {
            const Bereich bereich = BereichVon(komponenten[c]);
            const double* von = zeilen[c];
            std::int32_t* nach = ziel(c).data();
            if (Passt32(bereich)) {
                const Bereich32 schmal = Schmal(bereich);
                for (std::size_t i = 0; i < w; ++i) nach[i] = Gerundet32(von[i], schmal);
            } else {
                for (std::size_t i = 0; i < w; ++i) nach[i] = Gerundet(von[i], bereich);
            }
        }
    }

    const std::vector<Jpeg2000Component>& komponenten;
    std::vector<std::vector<std::int32_t>>& ebenen;
    std::size_t w;
    bool mct;
};

}  // namespace

std::int32_t Jpeg2000ImageDecoder::IrreversibleSample(double x, const Jpeg2000Component& c) noexcept {
    return Gerundet(x, BereichVon(c));
}

void Jpeg2000ImageDecoder::IrreversibleColorToSamples(std::span<const double> p0, std::span<const double> p1,
                                                      std::span<const double> p2,
                                                      std::span<const Jpeg2000Component, 3> comps,
                                                      std::span<std::int32_t> s0, std::span<std::int32_t> s1,
                                                      std::span<std::int32_t> s2) noexcept {
    const std::size_t n = std::min({p0.size(), p1.size(), p2.size(), s0.size(), s1.size(), s2.size()});
    const Bereich b0 = BereichVon(comps[0]), b1 = BereichVon(comps[1]), b2 = BereichVon(comps[2]);
    if (Passt32(b0) && Passt32(b1) && Passt32(b2)) {
        Farbe(p0.data(), p1.data(), p2.data(), Schmal(b0), Schmal(b1), Schmal(b2), s0.data(), s1.data(), s2.data(), n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The expressions of InverseIrreversibleColorTransform, term for term.
        const double y = p0[i], cb = p1[i], cr = p2[i];
        s0[i] = Gerundet(y + 1.402 * cr, b0);
        s1[i] = Gerundet(y - 0.344136 * cb - 0.714136 * cr, b1);
        s2[i] = Gerundet(y + 1.772 * cb, b2);
    }
}

Jpeg2000Image Jpeg2000ImageDecoder::ReconstructIrreversible(const Jpeg2000Codestream& cs,
                                                            const std::vector<Jpeg2000Component>& comps,
                                                            std::int32_t w, std::int32_t h, std::int32_t levels,
                                                            std::vector<std::span<double>> werte) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<std::vector<std::int32_t>> planes;
    for (std::size_t k = 0; k < werte.size(); ++k) planes.push_back(plattform::GrosserVektor<std::int32_t>(n));
    const ZeilenAus aus(cs, comps, planes, static_cast<std::size_t>(w));
    Jpeg2000Dwt::Inverse97Rows(werte, w, h, levels, std::cref(aus));
    return {w, h, static_cast<std::int32_t>(planes.size()),
            std::make_shared<const std::vector<std::vector<std::int32_t>>>(std::move(planes))};
}

Jpeg2000Image Jpeg2000ImageDecoder::ReconstructIrreversibleSplit(const Jpeg2000Codestream& cs,
                                                                 const std::vector<Jpeg2000Component>& comps,
                                                                 std::int32_t w, std::int32_t h, std::int32_t levels,
                                                                 std::span<const std::array<double, 3>> steps,
                                                                 std::vector<std::span<double>> low,
                                                                 std::vector<std::vector<std::int32_t>> planes) {
    const auto uw = static_cast<std::size_t>(w), tiefW = (uw + 1) / 2;
    const auto tiefH = static_cast<std::int32_t>((static_cast<std::size_t>(h) + 1) / 2);
    for (const std::span<double> ebene : low)
        Jpeg2000Dwt::Inverse97(ebene, static_cast<std::int32_t>(tiefW), tiefH, levels - 1);
    // Row j of the finest level: the low plane's row and HL's indices for even j, LH's and HH's
    // for odd j, dequantised as DecodeBlocksDequantized does it.
    const auto quelle = [&](std::size_t k, std::size_t j, double* zeile) {
        const std::int32_t* index = planes[k].data() + j * uw;
        if (j % 2 == 0) {
            std::copy_n(low[k].data() + j / 2 * tiefW, tiefW, zeile);
            const double hl = steps[k][0];
            for (std::size_t i = tiefW; i < uw; ++i) zeile[i] = static_cast<double>(index[i]) * hl;
        } else {
            const double lh = steps[k][1], hh = steps[k][2];
            for (std::size_t i = 0; i < tiefW; ++i) zeile[i] = static_cast<double>(index[i]) * lh;
            for (std::size_t i = tiefW; i < uw; ++i) zeile[i] = static_cast<double>(index[i]) * hh;
        }
    };
    const ZeilenAus aus(cs, comps, planes, uw);
    Jpeg2000Dwt::Inverse97FinestRows(planes.size(), w, h, quelle, std::cref(aus));
    return {w, h, static_cast<std::int32_t>(planes.size()),
            std::make_shared<const std::vector<std::vector<std::int32_t>>>(std::move(planes))};
}

}  // namespace orvane::bilder::jpeg2000
