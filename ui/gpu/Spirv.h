#pragma once
#include <cstdint>
#include <vector>

#include "ui/gpu/SpirvModul.h"

namespace orvane::ui::gpu {

// The two shaders of the Vulkan backend, assembled word by word each time a device builds its
// pipeline; the program carries no shader files. Both read the 64 bytes of per-draw constants
// (Gemeinsam::Werte) as a push-constant block of four vec4.
class Spirv {
public:
    // The declarations both modules start with.
    struct GrundtypIds {
        std::uint32_t Void = 0;
        std::uint32_t Funktion = 0;  // void()
        std::uint32_t Float = 0;
        std::uint32_t Int = 0;
        std::uint32_t Vec2 = 0;
        std::uint32_t Vec4 = 0;
        std::uint32_t Block = 0;     // struct of four vec4, decorated Block
        std::uint32_t ZeigerVec4 = 0;  // PushConstant pointer to one member
    };

    static GrundtypIds Grundtypen(SpirvModul& modul);

    // Vertex shader: the four vertices of a triangle strip become the corners of the destination
    // rectangle, with the matching source corners as texture coordinate.
    static std::vector<std::uint8_t> Ecke();
    // Fragment shader: premultiplied BGRA or NV12 (BT.709 limited range) times the opacity.
    static std::vector<std::uint8_t> Pixel();
    // Fragment shader for a Bgra texture at full opacity, unscaled on whole pixels: the texel as
    // it is, sampled nearest at binding 1 (which holds the same view as binding 0). Pixel samples
    // both planes and works out both formats for every pixel, which costs a software rasteriser
    // about a third more on a whole frame.
    static std::vector<std::uint8_t> Kopie();
};

}  // namespace orvane::ui::gpu
