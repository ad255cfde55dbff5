#pragma once
#include <cstdint>

#include "plattform/Datensatz.h"
#include "ui/gpu/GpuFensterArt.h"

namespace orvane::ui::gpu {

// The native window of a window target: a display connection (X11, Wayland; 0 otherwise), the
// window itself (0: there is none) and its kind.
struct GpuFenster {
    std::intptr_t Anzeige = 0;
    std::intptr_t Fenster = 0;
    GpuFensterArt Art = GpuFensterArt::Automatisch;

    // The kind backends choose their surface by: the platform's own kind resolved.
    GpuFensterArt Wirklich() const { return Art == GpuFensterArt::Automatisch ? GpuFensterArt::Win32 : Art; }

    ORVANE_DATENSATZ(GpuFenster, Anzeige, Fenster, Art)
    ORVANE_BERECHNET(Wirklich())
};

}  // namespace orvane::ui::gpu
