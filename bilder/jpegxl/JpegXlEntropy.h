#pragma once

// Histogram sets of ISO/IEC 18181-1 entropy coding: LZ77 parameters, the context map, the hybrid
// integer configurations and per cluster an ANS distribution (turned into an alias table) or a
// prefix code. All reads are lenient; the callers check the position and the final ANS state.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlAliasEntry.h"
#include "bilder/jpegxl/JpegXlAnsCode.h"
#include "bilder/jpegxl/JpegXlBitReader.h"

namespace orvane::bilder {

class JpegXlEntropy {
public:
    static JpegXlAnsCode ReadHistograms(JpegXlBitReader& reader, std::int64_t contexts, bool disallowLz77);
    // Fills the map and returns the number of clusters.
    static std::int32_t LiesKontextabbildung(JpegXlBitReader& reader, std::vector<std::uint8_t>& map);

    static JpegXlHybridUintConfig LiesUintKonfiguration(JpegXlBitReader& reader, int logAlphaSize);
    static std::uint32_t LiesVarLenUint8(JpegXlBitReader& reader) noexcept;
    static std::uint32_t LiesVarLenUint16(JpegXlBitReader& reader) noexcept;
    // One ANS distribution of total 4096, without trailing zeros removed.
    static std::vector<std::int32_t> LiesHistogramm(JpegXlBitReader& reader, int logAlphaSize);
    static std::vector<JpegXlAliasEntry> BaueAliasTabelle(std::vector<std::int32_t> verteilung, int logAlphaSize);
    static void KehreVerschiebungNachVornUm(std::vector<std::uint8_t>& map) noexcept;
};

}  // namespace orvane::bilder
