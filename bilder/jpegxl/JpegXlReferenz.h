#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder {

using JpegXlEbenen = std::vector<std::vector<float>>;

// A frame kept in a reference slot for later blending.
struct JpegXlReferenz {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    JpegXlEbenen Farbe;
    JpegXlEbenen Zusatz;
    bool VorFarbtransformation = false;
};

}  // namespace orvane::bilder
