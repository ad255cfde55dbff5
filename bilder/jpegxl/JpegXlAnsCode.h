#pragma once

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlAliasEntry.h"
#include "bilder/jpegxl/JpegXlHybridUintConfig.h"
#include "bilder/jpegxl/JpegXlLz77Params.h"
#include "bilder/jpegxl/JpegXlPrefixCode.h"

namespace orvane::bilder {

// A histogram set: the clusters of one entropy-coded stream, each with its integer configuration
// and either an ANS alias table or a prefix code. Read-only once built; readers may share it.
struct JpegXlAnsCode {
    JpegXlLz77Params Lz77;
    std::vector<std::uint8_t> ContextMap;
    std::vector<JpegXlHybridUintConfig> UintConfigs;
    bool UsePrefixCode = false;
    std::int32_t LogAlphaSize = 0;
    std::vector<JpegXlAliasEntry> AliasTables;  // cluster c at c << LogAlphaSize
    std::vector<JpegXlPrefixCode> PrefixCodes;
    std::vector<std::int32_t> SoleSymbol;

    std::size_t Clusters() const noexcept { return UintConfigs.size(); }
};

}  // namespace orvane::bilder
