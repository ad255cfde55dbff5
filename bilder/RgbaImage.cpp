/*
 * Ties the dimensions to the shared buffer on construction and throws if they disagree.
 */
#include "bilder/RgbaImage.h"

#include <utility>

#include "plattform/Fehler.h"

namespace orvane::bilder {

RgbaImage::RgbaImage(std::int32_t width, std::int32_t height, std::shared_ptr<const plattform::Bytes> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width_ <= 0) throw plattform::BereichsFehler("Die Breite muss mindestens 1 sein.", "width");
    if (height_ <= 0) throw plattform::BereichsFehler("Die Hoehe muss mindestens 1 sein.", "height");
    if (!rgba_) throw plattform::ArgumentFehler("Die RGBA-Daten fehlen.", "rgba");
    // The product is formed in 64 bits, and both factors are already known to be positive, so the
    // unsigned comparison below is exact. A 2x3 image needs 24 bytes; a longer buffer is refused
    // just like a shorter one.
    const std::int64_t erwartet = std::int64_t{width_} * height_ * 4;
    if (static_cast<std::uint64_t>(erwartet) != rgba_->size())
        throw plattform::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " RGBA-Bytes, erhalten " +
                                            std::to_string(rgba_->size()) + ".",
                                        "rgba");
}

}  // namespace orvane::bilder
