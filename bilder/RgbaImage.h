#pragma once

// An 8-bit RGBA image with straight alpha, rows top first. The image shares the buffer it was
// built with and never changes it; an existing image always holds Width × Height × 4 bytes.

#include <cstdint>
#include <memory>
#include <string>

#include "plattform/Krypto.h"

namespace orvane::bilder {

class RgbaImage {
public:
    RgbaImage(std::int32_t width, std::int32_t height, std::shared_ptr<const plattform::Bytes> rgba);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    const plattform::Bytes& Rgba() const noexcept { return *rgba_; }
    const std::shared_ptr<const plattform::Bytes>& RgbaPuffer() const noexcept { return rgba_; }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::shared_ptr<const plattform::Bytes> rgba_;
};

// Printed form inside records.
inline std::string WertName(const RgbaImage&) { return "RgbaImage"; }

}  // namespace orvane::bilder
