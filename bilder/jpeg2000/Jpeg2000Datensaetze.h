#pragma once

// The value records read from a JPEG 2000 codestream's main header.

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::jpeg2000 {

struct Jpeg2000Component {
    std::int32_t BitDepth = 0;  // (Ssiz & 0x7F) + 1
    bool Signed = false;
    std::int32_t SubsamplingX = 1;
    std::int32_t SubsamplingY = 1;
    ORVANE_DATENSATZ(Jpeg2000Component, BitDepth, Signed, SubsamplingX, SubsamplingY)
};

struct Jpeg2000CodingStyle {
    std::int32_t DecompositionLevels = 0;
    std::int32_t CodeBlockWidth = 0;
    std::int32_t CodeBlockHeight = 0;
    bool Reversible = false;
    std::int32_t Progression = 0;
    std::int32_t Layers = 0;
    bool UseMct = false;
    std::int32_t CodeBlockStyle = 0;
    std::shared_ptr<const std::vector<std::int32_t>> PrecinctExponents;  // PPy << 4 | PPx per resolution, or empty
    bool SopMarkers = false;  // Scod bit 1: packets may start with an SOP marker segment
    bool EphMarkers = false;  // Scod bit 2: every packet header ends with an EPH marker
    ORVANE_DATENSATZ(Jpeg2000CodingStyle, DecompositionLevels, CodeBlockWidth, CodeBlockHeight, Reversible,
                     Progression, Layers, UseMct, CodeBlockStyle, PrecinctExponents, SopMarkers, EphMarkers)
};

struct Jpeg2000TilePart {
    std::int32_t TileIndex = 0;
    std::int32_t PartIndex = 0;
    std::int32_t DataOffset = 0;  // from SOC
    std::int32_t DataLength = 0;
    ORVANE_DATENSATZ(Jpeg2000TilePart, TileIndex, PartIndex, DataOffset, DataLength)
};

struct Jpeg2000SubbandQuant {
    std::int32_t Exponent = 0;
    std::int32_t Mantissa = 0;
    ORVANE_DATENSATZ(Jpeg2000SubbandQuant, Exponent, Mantissa)
};

struct Jpeg2000Quantization2 {
    std::int32_t Style = 0;
    std::int32_t GuardBits = 0;
    std::shared_ptr<const std::vector<Jpeg2000SubbandQuant>> Bands;
    ORVANE_DATENSATZ(Jpeg2000Quantization2, Style, GuardBits, Bands)
};

}  // namespace orvane::bilder::jpeg2000
