/*
 * Turns a window kind into its enumerator's name, or into its number when it has none.
 */
#include "ui/gpu/GpuFensterArt.h"

namespace orvane::ui::gpu {

std::string WertName(GpuFensterArt art) {
    switch (art) {
        case GpuFensterArt::Automatisch: return "Automatisch";
        case GpuFensterArt::Win32: return "Win32";
        case GpuFensterArt::X11: return "X11";
        case GpuFensterArt::Wayland: return "Wayland";
        case GpuFensterArt::Android: return "Android";
        case GpuFensterArt::MetalSchicht: return "MetalSchicht";
    }
    // A value cast from 9 gives "9", so no value throws.
    return std::to_string(static_cast<std::int32_t>(art));
}

}  // namespace orvane::ui::gpu
