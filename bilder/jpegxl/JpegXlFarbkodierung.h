#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder {

// The colour encoding of an image header: white point, primaries (red, green, blue as x, y) and
// either a gamma or a transfer-function code of ISO/IEC 18181-1. Defaults: D65, sRGB, code 13.
struct JpegXlFarbkodierung {
    float WhiteX = 0.3127f;
    float WhiteY = 0.329f;
    float RedX = 0.6399987f;
    float RedY = 0.3300101f;
    float GreenX = 0.3000038f;
    float GreenY = 0.6000034f;
    float BlueX = 0.1500020f;
    float BlueY = 0.0599972f;
    float Gamma = 0;
    std::int32_t TransferFunction = 13;

    ORVANE_DATENSATZ(JpegXlFarbkodierung, WhiteX, WhiteY, RedX, RedY, GreenX, GreenY, BlueX, BlueY, Gamma,
                     TransferFunction)
};

}  // namespace orvane::bilder
