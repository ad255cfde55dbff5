#pragma once

#include <cstdint>

namespace orvane::bilder {

// One squeeze step: channels first .. first + count - 1, horizontal or vertical, residuals in
// place (after the channels) or at the end of the list.
struct JpegXlSqueezeParams {
    std::int32_t First = 0;
    std::int32_t Count = 2;
    bool Horizontal = false;
    bool InPlace = false;
};

}  // namespace orvane::bilder
