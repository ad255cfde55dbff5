#pragma once

#include <cstdint>

namespace orvane::bilder::hevc {

// One CABAC context variable (H.265 9.3.2.2): probability state and most probable symbol.
struct HevcCabacContext {
    std::int32_t State = 0;
    std::int32_t Mps = 0;

    // Initialisation from an 8-bit init value at the given slice QP (clipped to 0..51).
    static HevcCabacContext Initialize(int initValue, int sliceQp);
};

}  // namespace orvane::bilder::hevc
