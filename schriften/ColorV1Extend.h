/*
 * Says how a gradient's colours continue outside its range of stops.
 */
#pragma once

#include <cstdint>

namespace orvane::schriften {

enum class ColorV1Extend : std::int32_t { Pad = 0, Repeat = 1, Reflect = 2 };

}  // namespace orvane::schriften
