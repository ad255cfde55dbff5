#pragma once

// A 16-bit RGBA image (full range, straight alpha), rows top first; at most 64,000,000 pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Fehler.h"

namespace orvane::bilder {

class Rgba64Image {
public:
    // More than 64,000,000 pixels: a range error on "width" that reports "<w>x<h>".
    class ZuVieleBildpunkte : public plattform::BereichsFehler {
    public:
        ZuVieleBildpunkte(std::int32_t w, std::int32_t h)
            : BereichsFehler("Zu viele Bildpunkte.", "width"), wert_(std::to_string(w) + "x" + std::to_string(h)) {}
        const std::string& Wert() const noexcept { return wert_; }

    private:
        std::string wert_;
    };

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
