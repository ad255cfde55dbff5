/*
 * Derives a frame's sample size and its block, group and LF-group counts from the given size and
 * the header. Each division rounds up, so a partial unit at the right or bottom edge counts as a
 * whole one.
 */
#include "bilder/jpegxl/JpegXlFrameDimensions.h"

#include <algorithm>
#include <climits>

#include "plattform/Fehler.h"

namespace orvane::bilder {

JpegXlFrameDimensions JpegXlFrameDimensions::From(std::int32_t w, std::int32_t h, const JpegXlFrameHeader& k) {
    const auto teile = [](std::int64_t a, std::int64_t b) -> std::int32_t {
        if (a + b - 1 > INT32_MAX) throw plattform::UeberlaufFehler("JPEG XL: die Rahmenmasse laufen ueber.");
        return static_cast<std::int32_t>((a + b - 1) / b);
    };
    JpegXlFrameDimensions d;
    const std::int32_t up = std::max(1, k.Upsampling);
    d.Width = teile(w, up);
    d.Height = teile(h, up);
    d.GroupDim = 128 << k.GroupSizeShift;
    d.GroupsX = teile(d.Width, d.GroupDim);
    d.GroupsY = teile(d.Height, d.GroupDim);
    const std::int32_t hmax = *std::max_element(k.HShift, k.HShift + 3);
    const std::int32_t vmax = *std::max_element(k.VShift, k.VShift + 3);
    // Rounds to whole blocks of the most subsampled channel: width 100 with hmax 1 gives 7 units
    // of 16 samples, hence 14 blocks.
    d.BlocksX = teile(d.Width, 8 << hmax) << hmax;
    d.BlocksY = teile(d.Height, 8 << vmax) << vmax;
    d.DcGroupsX = teile(d.BlocksX, d.GroupDim);
    d.DcGroupsY = teile(d.BlocksY, d.GroupDim);
    return d;
}

}  // namespace orvane::bilder
