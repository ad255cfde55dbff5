#pragma once

// A decoded JPEG 2000 image: one plane of signed samples per component, row-major.

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::jpeg2000 {

struct Jpeg2000Image {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Components = 0;
    std::shared_ptr<const std::vector<std::vector<std::int32_t>>> Samples;
    ORVANE_DATENSATZ(Jpeg2000Image, Width, Height, Components, Samples)
};

}  // namespace orvane::bilder::jpeg2000
