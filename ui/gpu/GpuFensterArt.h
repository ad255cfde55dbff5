#pragma once
#include <cstdint>
#include <string>

namespace orvane::ui::gpu {

// The kind of native window a window target presents into.
enum class GpuFensterArt : std::int32_t {
    Automatisch = 0,
    Win32 = 1,
    X11 = 2,
    Wayland = 3,
    Android = 4,
    MetalSchicht = 5,
};

std::string WertName(GpuFensterArt art);

}  // namespace orvane::ui::gpu
