#pragma once

// A 16-bit RGBA image (full range, straight alpha), rows top first; at most 64,000,000 pixels.

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane::bilder {

class Rgba64Image {
public:
    Rgba64Image(std::int32_t width, std::int32_t height, std::shared_ptr<const std::vector<std::uint16_t>> rgba);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    const std::vector<std::uint16_t>& Rgba() const noexcept { return *rgba_; }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::shared_ptr<const std::vector<std::uint16_t>> rgba_;
};

}  // namespace orvane::bilder
