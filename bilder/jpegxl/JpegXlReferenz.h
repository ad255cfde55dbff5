#pragma once

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlOhneNullwert.h"

namespace orvane::bilder {

using JpegXlEbenen = std::vector<std::vector<float>>;
// Planes of a frame that go straight to the output: not zeroed when made, every sample is written
// by the inverse transforms before anything reads it.
using JpegXlRohEbenen = std::vector<std::vector<float, JpegXlOhneNullwert<float>>>;

// A frame kept in a reference slot for later blending.
struct JpegXlReferenz {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    JpegXlEbenen Farbe;
    JpegXlEbenen Zusatz;
    bool VorFarbtransformation = false;
};

}  // namespace orvane::bilder
