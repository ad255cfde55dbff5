#pragma once

// Interleaved 8-bit component samples as the JPEG decoders produce them, rows top first.

#include <cstdint>
#include <memory>

#include "plattform/Krypto.h"

namespace orvane::bilder {

enum class JpegColorSpace : std::int32_t { Gray = 0, Rgb = 1, Cmyk = 2 };

class DecodedImage {
public:
    DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
                 std::shared_ptr<const plattform::Bytes> pixels);

    // 1, 3 or 4; any other value is a range error naming "colorSpace".
    static std::int32_t ComponentsOf(JpegColorSpace colorSpace);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    JpegColorSpace ColorSpace() const noexcept { return colorSpace_; }
    std::int32_t Components() const noexcept { return components_; }
    const plattform::Bytes& Pixels() const noexcept { return *pixels_; }

private:
    std::int32_t width_;
    std::int32_t height_;
    JpegColorSpace colorSpace_;
    std::int32_t components_ = 0;
    std::shared_ptr<const plattform::Bytes> pixels_;
};

}  // namespace orvane::bilder
