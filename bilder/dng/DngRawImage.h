#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::dng {

// The sensor samples of one colour-filter-array image as stored, with what development needs.
// Pattern: colours of the 2 x 2 cell in raster order (0 red, 1 green, 2 blue). Arrays compare by
// identity; the neutral and the matrix are null when the file has none.
struct DngRawImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<const std::vector<std::uint16_t>> Samples;
    std::shared_ptr<const std::vector<std::int32_t>> Pattern;
    double BlackLevel = 0;
    double WhiteLevel = 0;
    std::shared_ptr<const std::vector<double>> AsShotNeutral;
    std::shared_ptr<const std::vector<double>> ColorMatrix;
    std::optional<std::string> CameraModel;
    ORVANE_DATENSATZ(DngRawImage, Width, Height, Samples, Pattern, BlackLevel, WhiteLevel, AsShotNeutral, ColorMatrix,
                     CameraModel)
};

}  // namespace orvane::bilder::dng
