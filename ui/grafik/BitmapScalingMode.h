#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// How an image is sampled when drawn; Unspecified samples as HighQuality.
enum class BitmapScalingMode : std::uint8_t { Unspecified = 0, NearestNeighbor = 1, Linear = 2, HighQuality = 3 };

std::string WertName(BitmapScalingMode art);

}  // namespace orvane::ui
