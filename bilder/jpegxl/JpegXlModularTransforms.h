#pragma once

// Inverse reversible transforms of ISO/IEC 18181-1 modular mode over a channel list: the
// reversible colour transform, the squeeze steps and the palette entries (explicit, implicit
// cubes and the delta palette).

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlModularChannel.h"
#include "bilder/jpegxl/JpegXlModularImage.h"
#include "bilder/jpegxl/JpegXlWeightedHeader.h"

namespace orvane::bilder {

class JpegXlModularTransforms {
public:
    // Reshapes the channel list as the forward transform left it; squeeze fills in default steps.
    static void MetaApply(JpegXlModularImage& image, JpegXlTransform& transform);
    static void UndoAll(JpegXlModularImage& image, const JpegXlWeightedHeader& weighted);
    static void Inverse(JpegXlModularImage& image, const JpegXlTransform& transform, const JpegXlWeightedHeader& weighted);
    static void MetaPalette(JpegXlModularImage& image, const JpegXlTransform& transform);
    static void InvPalette(JpegXlModularImage& image, const JpegXlTransform& transform, const JpegXlWeightedHeader& weighted);
    static std::vector<JpegXlSqueezeParams> StandardSqueeze(const JpegXlModularImage& image);
    static void MetaSqueeze(JpegXlModularImage& image, JpegXlTransform& transform);
    static void InvSqueeze(JpegXlModularImage& image, const JpegXlTransform& transform);

    // Channels first..last must exist, not straddle the meta channels and share one form.
    static void PruefeGleicheKanaele(const std::vector<JpegXlModularChannel>& channels, std::int32_t metaChannels,
                                     std::int64_t first, std::int64_t last);
    static void InvRct(std::vector<JpegXlModularChannel>& channels, std::int32_t metaChannels, std::int64_t first,
                       std::int32_t type);
    static void InvSqueezeH(JpegXlModularChannel& averages, const JpegXlModularChannel& residual);
    static void InvSqueezeV(JpegXlModularChannel& averages, const JpegXlModularChannel& residual);
    static std::int64_t SanfteTendenz(std::int64_t b, std::int64_t a, std::int64_t n) noexcept;
    static std::int64_t Palettenwert(const JpegXlModularChannel& palette, std::int64_t index, std::int64_t component,
                                     std::int64_t paletteSize, std::int32_t bitDepth);
    static std::int64_t Skaliere(std::int64_t value, std::int32_t bitDepth) noexcept {
        return (value * ((std::int64_t{1} << bitDepth) - 1)) >> 2;
    }
};

}  // namespace orvane::bilder
