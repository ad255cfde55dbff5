/*
 * Declares the value record of sequence-wide settings that Parse returns. Parse starts from the
 * defaults below and overwrites what the stream states, so a default that survives means the field
 * was absent. ChromaFormatName derives its text from Monochrome and the two subsampling fields on
 * each call.
 */
#pragma once

#include <cstdint>
#include <string>

#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

// What the decoder keeps of a sequence header OBU; operating points, levels and timing are read
// past.
struct Av1SequenceHeader {
    std::int32_t Profile = 0;
    bool StillPicture = false;
    bool ReducedStillPictureHeader = false;
    std::int32_t MaxFrameWidth = 0;
    std::int32_t MaxFrameHeight = 0;
    // Number of bits (1 to 16) in which the maximum width was coded; frame headers that state
    // their own size use the same count.
    std::int32_t FrameWidthBits = 0;
    std::int32_t FrameHeightBits = 0;
    bool Use128x128Superblock = false;
    bool EnableFilterIntra = false;
    bool EnableIntraEdgeFilter = false;
    bool EnableSuperres = false;
    bool EnableCdef = false;
    bool EnableRestoration = false;
    bool EnableOrderHint = false;
    // 1 to 8 with order hints enabled, otherwise 0.
    std::int32_t OrderHintBits = 0;
    // 0 is off, 1 is on, 2 lets each frame decide; ForceIntegerMv uses the same values.
    std::int32_t ForceScreenContentTools = 0;
    std::int32_t ForceIntegerMv = 0;
    bool FilmGrainParamsPresent = false;
    std::int32_t BitDepth = 8;
    bool Monochrome = false;
    // 1 halves the chroma resolution in this direction, 0 keeps it.
    std::int32_t SubsamplingX = 0;
    std::int32_t SubsamplingY = 0;
    std::int32_t ColorPrimaries = 2;
    std::int32_t TransferCharacteristics = 2;
    std::int32_t MatrixCoefficients = 2;
    bool FullRangeColor = false;
    std::int32_t ChromaSamplePosition = 0;
    bool SeparateUvDeltaQ = false;

    std::string ChromaFormatName() const;

    // The payload of a sequence header OBU.
    static Av1SequenceHeader Parse(plattform::ByteSicht payload);

    // Lists the fields above in declaration order; keep the two in step.
    ORVANE_DATENSATZ(Av1SequenceHeader, Profile, StillPicture, ReducedStillPictureHeader, MaxFrameWidth,
                     MaxFrameHeight, FrameWidthBits, FrameHeightBits, Use128x128Superblock, EnableFilterIntra,
                     EnableIntraEdgeFilter, EnableSuperres, EnableCdef, EnableRestoration, EnableOrderHint,
                     OrderHintBits, ForceScreenContentTools, ForceIntegerMv, FilmGrainParamsPresent, BitDepth,
                     Monochrome, SubsamplingX, SubsamplingY, ColorPrimaries, TransferCharacteristics,
                     MatrixCoefficients, FullRangeColor, ChromaSamplePosition, SeparateUvDeltaQ)
    ORVANE_BERECHNET(ChromaFormatName())
};

}  // namespace orvane::bilder::av1
