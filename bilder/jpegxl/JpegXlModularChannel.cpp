/*
 * Sizes and zeroes the sample storage of a channel; the constructor goes through Resize, so both
 * share one check.
 */
#include "bilder/jpegxl/JpegXlModularChannel.h"

#include "plattform/Fehler.h"

namespace orvane::bilder {

JpegXlModularChannel::JpegXlModularChannel(std::int64_t width, std::int64_t height, std::int32_t hshift, std::int32_t vshift)
    : HShift(hshift), VShift(vshift) {
    Resize(width, height);
}

void JpegXlModularChannel::Resize(std::int64_t width, std::int64_t height) {
    // Each side is bounded before the multiplication, so the product is at most 2^60 and fits.
    if (width < 0 || height < 0 || width > HoechsteAbtastwerte || height > HoechsteAbtastwerte ||
        width * height > HoechsteAbtastwerte)
        throw plattform::UngueltigeDaten("JPEG XL: unbrauchbare Kanalmasse.");
    data_.assign(static_cast<std::size_t>(width * height), 0);
    width_ = static_cast<std::int32_t>(width);
    height_ = static_cast<std::int32_t>(height);
}

}  // namespace orvane::bilder
