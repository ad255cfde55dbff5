#pragma once

// Still PNG images (every colour type, depth, Adam7, the five row filters, tRNS) into 8-bit RGBA.
// 16-bit samples keep their more significant byte; colour chunks and CRCs are not looked at.

#include <memory>

#include "bilder/PngChunks.h"
#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class PngDecoder {
public:
    static bool IsPng(plattform::ByteSicht bytes) noexcept;
    static RgbaImage Decode(plattform::ByteSicht bytes);

    static PngChunks ReadChunks(plattform::ByteSicht bytes);
    // One byte per sample, Width × Height × Channels, rows top first; sub-byte samples as their
    // small values, 16-bit samples as their high byte.
    static plattform::Bytes DecodeRaw(const PngChunks* chunks);
    static std::uint8_t Paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c) noexcept;
};

}  // namespace orvane::bilder
