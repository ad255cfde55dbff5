/*
 * Turns the values of three GPU enums into text. The overloads share one name, and the argument's
 * type picks the one that runs. Each returns the enumerator's name, or the decimal number for a
 * value without one.
 */
#include "ui/gpu/GpuFensterArt.h"
#include "ui/gpu/GpuFormat.h"
#include "ui/gpu/GpuSchnittstelle.h"

namespace orvane::ui::gpu {

std::string WertName(GpuSchnittstelle schnittstelle) {
    switch (schnittstelle) {
        case GpuSchnittstelle::D3D11: return "D3D11";
        case GpuSchnittstelle::Vulkan: return "Vulkan";
        case GpuSchnittstelle::OpenGLES: return "OpenGLES";
        case GpuSchnittstelle::Metal: return "Metal";
    }
    // The switch has no default, so an unlisted value falls through to here; 9 becomes "9".
    return std::to_string(static_cast<std::int32_t>(schnittstelle));
}

std::string WertName(GpuFensterArt art) {
    switch (art) {
        case GpuFensterArt::Automatisch: return "Automatisch";
        case GpuFensterArt::Win32: return "Win32";
        case GpuFensterArt::X11: return "X11";
        case GpuFensterArt::Wayland: return "Wayland";
        case GpuFensterArt::Android: return "Android";
        case GpuFensterArt::MetalSchicht: return "MetalSchicht";
    }
    // Automatisch is named as it stands, not resolved as GpuFenster::Wirklich does.
    return std::to_string(static_cast<std::int32_t>(art));
}

std::string WertName(GpuFormat format) {
    switch (format) {
        case GpuFormat::Bgra: return "Bgra";
        case GpuFormat::Nv12: return "Nv12";
    }
    return std::to_string(static_cast<std::int32_t>(format));
}

}  // namespace orvane::ui::gpu
