/*
 * Plain parameter record for the restoration filters, filled with defaults so that only deviating
 * values need setting.
 */
#pragma once

#include <array>

namespace orvane::bilder {

// Restoration-filter parameters of a frame; the defaults are those of ISO/IEC 18181-1.
struct JpegXlLoopFilter {
    bool Gab = true;
    // Three equal pairs, one pair per colour channel.
    std::array<float, 6> GabWeights = {0.11516953f, 0.061248593f, 0.11516953f, 0.061248593f, 0.11516953f, 0.061248593f};
    int EpfIters = 2;
    // Entry i is i / 7: index 3 gives about 0.43.
    std::array<float, 8> EpfSharpLut = {0, 1.0f / 7, 2.0f / 7, 3.0f / 7, 4.0f / 7, 5.0f / 7, 6.0f / 7, 1};
    std::array<float, 3> EpfChannelScale = {40, 5, 3.5f};
    float EpfPass1Zeroflush = 0.45f;
    float EpfPass2Zeroflush = 0.6f;
    float EpfQuantMul = 0.46f;
    float EpfPass0SigmaScale = 0.9f;
    float EpfPass2SigmaScale = 6.5f;
    float EpfBorderSadMul = 2.0f / 3;
    float EpfSigmaForModular = 1.0f;
};

}  // namespace orvane::bilder
