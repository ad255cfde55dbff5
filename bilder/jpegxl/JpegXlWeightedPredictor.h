#pragma once

// The self-correcting weighted predictor of ISO/IEC 18181-1 modular mode: four sub-predictors in
// eighths of a sample, weighted by their recent errors. Two rows of errors alternate by the parity
// of y.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlWeightedHeader.h"

namespace orvane::bilder {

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
    std::array<std::vector<std::uint32_t>, 4> fehler_;
    std::vector<std::int32_t> wahrerFehler_;
    std::array<std::int64_t, 4> vorhersagen_{};
    std::int64_t vorhersage_ = 0;
};

}  // namespace orvane::bilder
