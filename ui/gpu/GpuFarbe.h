#pragma once

#include "plattform/Datensatz.h"

namespace orvane::ui::gpu {

// A colour of four channels from 0 to 1: the clear colour of a frame.
struct GpuFarbe {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;

    ORVANE_DATENSATZ(GpuFarbe, R, G, B, A)
};

}  // namespace orvane::ui::gpu
