#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder {

// Interleaved integer samples of a decoded JPEG XL image: per pixel the colour samples, then the
// extra-channel samples, each in 0 .. 2^BitsPerSample - 1. The sample array is shared and
// compared by identity.
struct JpegXlDecodedImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t ColourChannels = 0;
    std::int32_t ExtraChannels = 0;
    std::int32_t BitsPerSample = 0;
    std::shared_ptr<const std::vector<std::int32_t>> Samples;
    std::int32_t AlphaChannel = -1;

    std::int32_t SamplesPerPixel() const noexcept { return ColourChannels + ExtraChannels; }

    ORVANE_DATENSATZ(JpegXlDecodedImage, Width, Height, ColourChannels, ExtraChannels, BitsPerSample, Samples, AlphaChannel)
    ORVANE_BERECHNET(SamplesPerPixel())
};

}  // namespace orvane::bilder
