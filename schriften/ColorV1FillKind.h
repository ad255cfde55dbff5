/*
 * Says which gradient points and radii of a ColorV1Fill count.
 */
#pragma once

#include <cstdint>

namespace orvane::schriften {

enum class ColorV1FillKind : std::int32_t { Solid = 0, LinearGradient = 1, RadialGradient = 2, SweepGradient = 3 };

}  // namespace orvane::schriften
