#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::schriften {

// The charset of a CFF font (TN #5176, 13): one SID per glyph id.
class CffOpenTypeWrapper {
public:
    // sids.size() is the glyph count; glyphs the charset does not cover keep SID 0.
    static void ReadCharset(std::span<const std::uint8_t> bytes, std::int64_t charsetOffset,
                            std::vector<std::int32_t>& sids);
};

}  // namespace orvane::schriften
