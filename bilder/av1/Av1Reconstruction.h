#pragma once

// The entry of the AV1 still-image decoder and its colour output: one image item's OBUs to a
// decoded frame, and a decoded frame's YUV planes to 8- or 16-bit RGBA.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bilder/Rgba64Image.h"
#include "bilder/RgbaImage.h"
#include "bilder/av1/Av1DecodedFrame.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1Reconstruction {
public:
    // Null with a German reason when the stream is malformed or uses what is not decoded here.
    static std::shared_ptr<const Av1DecodedFrame> Decode(plattform::ByteSicht bytes, std::string& reason);

    static RgbaImage ToRgba(const std::shared_ptr<const Av1DecodedFrame>& frame);
    static Rgba64Image ToRgba64(const std::shared_ptr<const Av1DecodedFrame>& frame);
    // R, G, B, A per pixel in 0..maximum, row-major over Width x Height.
    static std::vector<std::int32_t> Wandle(const Av1DecodedFrame& frame, int maximum);
    // Rounds halves away from zero and clamps to 0..maximum.
    static std::int32_t RundeUndBegrenze(double value, int maximum);
};

}  // namespace orvane::bilder::av1
