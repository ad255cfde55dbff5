#pragma once
#include <cstdint>
#include <string>

namespace orvane::ui::gpu {

// Pixel format of a texture. Bgra: B, G, R, A bytes, alpha premultiplied. Nv12: a luma plane of
// one byte per pixel, then a chroma plane of half width and height holding Cb, Cr pairs.
enum class GpuFormat : std::int32_t {
    Bgra = 1,
    Nv12 = 2,
};

std::string WertName(GpuFormat format);

}  // namespace orvane::ui::gpu
