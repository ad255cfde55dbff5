#pragma once

// The image with the most pixels among an icon file's entries (each with an `Image`), the first
// of equal ones.

#include <cstdint>
#include <vector>

#include "bilder/RgbaImage.h"

namespace orvane::bilder {

template <class Eintrag>
const RgbaImage& GroesstesBild(const std::vector<Eintrag>& alle) {
    const Eintrag* bestes = &alle.front();
    for (const auto& b : alle)
        if (std::int64_t{b.Image->Width()} * b.Image->Height() >
            std::int64_t{bestes->Image->Width()} * bestes->Image->Height())
            bestes = &b;
    return *bestes->Image;
}

}  // namespace orvane::bilder
