#pragma once

// The limit every decoder checks in 64 bits before it allocates anything for an image.

#include <cstdint>

namespace orvane::bilder {

inline constexpr std::int64_t Pixeldeckel = 64'000'000;

inline bool UeberDeckel(std::int64_t breite, std::int64_t hoehe) noexcept {
    return breite * hoehe > Pixeldeckel;
}

}  // namespace orvane::bilder
