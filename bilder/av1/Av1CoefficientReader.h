#pragma once

// Reads the coefficient syntax of one transform block (all_zero, eob, base levels, ranges,
// signs and Golomb remainders) through the tile's symbol decoder.

#include <functional>
#include <vector>

#include "bilder/av1/Av1CoefficientBlock.h"
#include "bilder/av1/Av1SymbolDecoder.h"
#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"

namespace orvane::bilder::av1 {

class Av1CoefficientCdfs;
class Av1CoefficientContext;

class Av1CoefficientReader {
public:
    using TypeProvider = std::function<Av1TransformType()>;

    static Av1CoefficientBlock Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context,
                                    int plane, int x4, int y4, Av1TransformSize size, Av1TransformType type,
                                    int blockWidth, int blockHeight, const TypeProvider& provider = {},
                                    const std::vector<std::int32_t>* plannedLevels = nullptr);
    // Read through the loops built for the baseline instruction set, whatever the processor
    // offers: the plain form beside the fast one that Read takes where it can.
    static Av1CoefficientBlock ReadBaseline(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context,
                                            int plane, int x4, int y4, Av1TransformSize size, Av1TransformType type,
                                            int blockWidth, int blockHeight, const TypeProvider& provider = {});
    // Whether Read takes loops built for further instructions on this processor.
    static bool FastKernels() noexcept;
    static int ReadEob(Av1SymbolDecoder& d, Av1CoefficientCdfs& cdfs, Av1TransformSize size, Av1TransformType type,
                       int txSzCtx, int planeType);
    static std::int32_t Golomb(Av1SymbolDecoder& d);
    static std::int32_t GolombIn(Av1SymbolDecoder::Zustand& z);
    static int FloorLog2(std::int64_t n);

private:
    static Av1CoefficientBlock Lies(bool bit, Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context,
                                    int plane, int x4, int y4, Av1TransformSize size, Av1TransformType type, int blockWidth,
                                    int blockHeight, const TypeProvider& provider);
};

}  // namespace orvane::bilder::av1
