/*
 * Checks the dimensions and the buffer once, on construction, so that the accessors can hand out
 * the values without checks.
 */
#include "bilder/Rgba64Image.h"

#include <string>
#include <utility>

#include "bilder/Pixeldeckel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

Rgba64Image::Rgba64Image(std::int32_t width, std::int32_t height,
                         std::shared_ptr<const std::vector<std::uint16_t>> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width_ <= 0) throw plattform::BereichsFehler("Die Breite muss mindestens 1 sein.", "width");
    if (height_ <= 0) throw plattform::BereichsFehler("Die Hoehe muss mindestens 1 sein.", "height");
    // Must come before the size comparison, which dereferences the pointer. The member is tested
    // because the parameter has been moved from.
    if (!rgba_) throw plattform::ArgumentFehler("Die RGBA-Werte fehlen.", "rgba");
    if (UeberDeckel(width_, height_)) throw ZuVieleBildpunkte(width_, height_);
    // Counts 16-bit values, not bytes: 2x3 pixels need 24. Widening first keeps the product from
    // overflowing 32 bits.
    const std::int64_t erwartet = std::int64_t{width_} * height_ * 4;
    if (static_cast<std::uint64_t>(erwartet) != rgba_->size())
        throw plattform::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " Werte, erhalten " +
                                            std::to_string(rgba_->size()) + ".",
                                        "rgba");
}

}  // namespace orvane::bilder
