#pragma once

// The self-correcting weighted predictor of ISO/IEC 18181-1 modular mode: four sub-predictors in
// eighths of a sample, weighted by their recent errors. Two rows of errors alternate by the parity
// of y.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlWeightedHeader.h"

namespace orvane::bilder {

// The predictor runs once per sample inside the modular decoder's loop: its steps are defined
// here, so that the loop inlines them.
namespace detail {

// 2^24 / (i + 1) for i clamped to 0..63, from a table: five of them per sample were divisions.
inline constexpr std::array<std::int32_t, 64> Teilertabelle = [] {
    std::array<std::int32_t, 64> t{};
    for (std::int32_t i = 0; i < 64; ++i) t[static_cast<std::size_t>(i)] = (std::int32_t{1} << 24) / (i + 1);
    return t;
}();
inline std::int64_t Teiler(std::int64_t i) { return Teilertabelle[static_cast<std::size_t>(std::clamp<std::int64_t>(i, 0, 63))]; }
inline std::int64_t Log2(std::int64_t x) { return std::bit_width(static_cast<std::uint64_t>(x)) - 1; }
inline std::int64_t Betrag(std::int64_t x) { return x < 0 ? -x : x; }

}  // namespace detail

class JpegXlWeightedPredictor {
public:
    JpegXlWeightedPredictor(const JpegXlWeightedHeader& header, std::int64_t width);

    // Writes the largest true error to properties[index] and returns the rounded prediction.
    std::int64_t Predict(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t n, std::int64_t w,
                         std::int64_t ne, std::int64_t nw, std::int64_t nn, std::int32_t* properties, std::size_t index);
    void UpdateErrors(std::int64_t value, std::int64_t x, std::int64_t y);

    static std::int64_t Fehlergewicht(std::int64_t fehler, std::int64_t hoechstesGewicht) noexcept;
    std::int64_t GewichtetesMittel(std::array<std::int64_t, 4> gewichte) const noexcept;

private:
    JpegXlWeightedHeader header_;
    std::int64_t zeile_;
    // The four sub-predictors' error rows side by side, 2 · zeile_ values each: the sample loop
    // reads them through one pointer instead of a vector access per value.
    std::vector<std::uint32_t> fehler_;
    std::vector<std::int32_t> wahrerFehler_;
    std::array<std::int64_t, 4> vorhersagen_{};
    std::int64_t vorhersage_ = 0;
};

inline std::int64_t JpegXlWeightedPredictor::Fehlergewicht(std::int64_t x, std::int64_t hoechstes) noexcept {
    const std::int64_t shift = std::max<std::int64_t>(0, detail::Log2(std::min<std::int64_t>(x + 1, INT32_MAX)) - 5);
    return 4 + ((hoechstes * detail::Teiler(x >> shift)) >> shift);
}

inline std::int64_t JpegXlWeightedPredictor::GewichtetesMittel(std::array<std::int64_t, 4> w) const noexcept {
    const std::int64_t s = detail::Log2(std::min<std::int64_t>(w[0] + w[1] + w[2] + w[3], INT32_MAX)) - 4;
    std::int64_t summe = 0;
    for (std::int64_t& g : w) summe += (g >>= s);
    // Wrapping arithmetic: hostile samples may overflow, valid ones never come near.
    std::uint64_t ergebnis = static_cast<std::uint64_t>((summe >> 1) - 1);
    for (std::size_t i = 0; i < 4; ++i) ergebnis += static_cast<std::uint64_t>(vorhersagen_[i]) * static_cast<std::uint64_t>(w[i]);
    return static_cast<std::int64_t>(ergebnis * static_cast<std::uint64_t>(detail::Teiler(summe - 1))) >> 24;
}

inline std::int64_t JpegXlWeightedPredictor::Predict(std::int64_t x, std::int64_t y, std::int64_t breite, std::int64_t n,
                                              std::int64_t w, std::int64_t ne, std::int64_t nw, std::int64_t nn,
                                              std::int32_t* eigenschaften, std::size_t index) {
    const std::int64_t aktuell = (y & 1) ? 0 : zeile_;
    const std::int64_t vorige = (y & 1) ? zeile_ : 0;
    const auto pN = static_cast<std::size_t>(vorige + x);
    const std::size_t pNE = x < breite - 1 ? pN + 1 : pN;
    const std::size_t pNW = x > 0 ? pN - 1 : pN;
    const std::uint32_t* f = fehler_.data();
    const auto schritt = static_cast<std::size_t>(2 * zeile_);
    std::array<std::int64_t, 4> gewichte;
    for (std::size_t i = 0; i < 4; ++i, f += schritt)
        gewichte[i] = Fehlergewicht(std::int64_t{f[pN]} + f[pNE] + f[pNW], header_.W[i]);
    n *= 8, w *= 8, ne *= 8, nw *= 8, nn *= 8;
    const std::int32_t* wahr = wahrerFehler_.data();
    const std::int64_t teW = x == 0 ? 0 : wahr[aktuell + x - 1];
    const std::int64_t teN = wahr[pN];
    const std::int64_t teNW = wahr[pNW];
    const std::int64_t teNE = wahr[pNE];
    std::int64_t groesster = teW;
    for (std::int64_t t : {teN, teNW, teNE})
        if (detail::Betrag(t) > detail::Betrag(groesster)) groesster = t;
    eigenschaften[index] = static_cast<std::int32_t>(groesster);
    vorhersagen_[0] = w + ne - n;
    vorhersagen_[1] = n - (((teW + teN + teNE) * header_.P1) >> 5);
    vorhersagen_[2] = w - (((teW + teN + teNW) * header_.P2) >> 5);
    vorhersagen_[3] = n - ((teNW * header_.P3[0] + teN * header_.P3[1] + teNE * header_.P3[2] + (nn - n) * header_.P3[3] +
                            (nw - w) * header_.P3[4]) >> 5);
    vorhersage_ = GewichtetesMittel(gewichte);
    if (((teW ^ teN) | (teN ^ teNW)) <= 0)
        vorhersage_ = std::clamp(vorhersage_, std::min({w, ne, n}), std::max({w, ne, n}));
    return (vorhersage_ + 3) >> 3;
}

inline void JpegXlWeightedPredictor::UpdateErrors(std::int64_t wert, std::int64_t x, std::int64_t y) {
    const std::int64_t aktuell = (y & 1) ? 0 : zeile_;
    const std::int64_t vorige = (y & 1) ? zeile_ : 0;
    wert *= 8;
    wahrerFehler_.data()[aktuell + x] = static_cast<std::int32_t>(vorhersage_ - wert);
    std::uint32_t* f = fehler_.data();
    for (std::size_t i = 0; i < 4; ++i, f += 2 * zeile_) {
        const auto e = static_cast<std::uint32_t>((detail::Betrag(vorhersagen_[i] - wert) + 3) >> 3);
        f[aktuell + x] = e;
        f[vorige + x + 1] += e;
    }
}

}  // namespace orvane::bilder
