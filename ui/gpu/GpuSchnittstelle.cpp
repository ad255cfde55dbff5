/*
 * Turns a backend kind into its enumerator's name, or into its number when it has none.
 */
#include "ui/gpu/GpuSchnittstelle.h"

namespace orvane::ui::gpu {

std::string WertName(GpuSchnittstelle schnittstelle) {
    switch (schnittstelle) {
        case GpuSchnittstelle::D3D11: return "D3D11";
        case GpuSchnittstelle::Vulkan: return "Vulkan";
        case GpuSchnittstelle::OpenGLES: return "OpenGLES";
        case GpuSchnittstelle::Metal: return "Metal";
    }
    // Reached only by values outside the enumerators, such as 0.
    return std::to_string(static_cast<std::int32_t>(schnittstelle));
}

}  // namespace orvane::ui::gpu
