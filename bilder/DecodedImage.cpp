/*
 * Checks decoded JPEG samples when they are wrapped, so that an existing object has positive
 * dimensions and a buffer matching them. The colour space alone decides the number of components,
 * and with it the expected size.
 */
#include "bilder/DecodedImage.h"

#include <string>
#include <utility>

#include "plattform/Fehler.h"

namespace orvane::bilder {

std::int32_t DecodedImage::ComponentsOf(JpegColorSpace colorSpace) {
    switch (colorSpace) {
        case JpegColorSpace::Gray: return 1;
        case JpegColorSpace::Rgb: return 3;
        case JpegColorSpace::Cmyk: return 4;
    }
    // Reached by numbers cast to the enum that match none of its names.
    throw plattform::BereichsFehler("Unbekannter Farbraum " + std::to_string(static_cast<std::int32_t>(colorSpace)) + ".",
                                    "colorSpace");
}

DecodedImage::DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
                           std::shared_ptr<const plattform::Bytes> pixels)
    : width_(width), height_(height), colorSpace_(colorSpace), pixels_(std::move(pixels)) {
    if (width_ <= 0) throw plattform::BereichsFehler("Die Breite muss mindestens 1 sein.", "width");
    if (height_ <= 0) throw plattform::BereichsFehler("Die Hoehe muss mindestens 1 sein.", "height");
    if (!pixels_) throw plattform::ArgumentFehler("Die Bilddaten fehlen.", "pixels");
    // Set only after the checks above, so a bad dimension or absent buffer is reported before an
    // unknown colour space.
    components_ = ComponentsOf(colorSpace_);
    // The match must be exact: 4 × 2 pixels in RGB need 24 bytes, and a longer buffer is refused
    // too.
    const std::int64_t erwartet = std::int64_t{width_} * height_ * components_;
    if (static_cast<std::uint64_t>(erwartet) != pixels_->size())
        throw plattform::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " Sample-Bytes, erhalten " +
                                            std::to_string(pixels_->size()) + ".",
                                        "pixels");
}

}  // namespace orvane::bilder
