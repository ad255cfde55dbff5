#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

class HevcCabacDecoder;
class HevcContextModels;

// residual_coding() of H.265 7.3.8.11 with the context selection of 9.3.4.2, version 1 tools
// only (transform skip for 4x4 blocks, sign data hiding), and cu_qp_delta_abs.
class HevcResidualCoding {
public:
    // Levels of one N x N block in row-major order (x + N * y).
    static std::vector<std::int32_t> DecodeResidual(HevcCabacDecoder* cabac, HevcContextModels* ctx, int log2Groesse,
                                                    int komponente, int scanIdx, bool signHiding,
                                                    bool transformSkipEnabled, bool& transformSkip);

    // The same into a caller buffer of N x N levels that is all zero on entry.
    static void DecodeResidualInto(HevcCabacDecoder* cabac, HevcContextModels* ctx, int log2Groesse, int komponente,
                                   int scanIdx, bool signHiding, bool transformSkipEnabled, bool& transformSkip,
                                   std::int32_t* stufen);

    static int DecodeCuQpDeltaAbs(HevcCabacDecoder* cabac, HevcContextModels* ctx);

    static int ScanIndex(int log2Groesse, int modus, bool chroma, bool is444);

    // Whether the sign of the last coefficient of a sub-block is hidden, given its first and
    // last significant scan positions.
    static bool SignHidden(int ersteSignifikante, int letzteSignifikante) { return letzteSignifikante - ersteSignifikante > 3; }

    static std::uint32_t DecodeCoeffAbsLevelRemaining(HevcCabacDecoder& cabac, int rice);
    static std::uint32_t DecodeExpGolomb(HevcCabacDecoder& cabac, int k);
    static std::uint32_t DecodeBypassBits(HevcCabacDecoder& cabac, int n);
};

}  // namespace orvane::bilder::hevc
