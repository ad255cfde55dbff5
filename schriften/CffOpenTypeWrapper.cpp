/*
 * Expands a CFF charset, stored as a plain array or as ranges, into one SID per glyph, and stops
 * quietly at the end of the data or of the list.
 */
#include "schriften/CffOpenTypeWrapper.h"

namespace orvane::schriften {

void CffOpenTypeWrapper::ReadCharset(std::span<const std::uint8_t> b, std::int64_t offset, std::vector<std::int32_t>& sids) {
    if (sids.empty()) return;
    sids[0] = 0;
    const std::int64_t laenge = static_cast<std::int64_t>(b.size());
    if (offset < 0 || offset >= laenge) return;
    const int format = b[offset];
    std::int64_t p = offset + 1;
    const std::size_t n = sids.size();
    auto u16 = [&](std::int64_t q) { return (std::int32_t{b[q]} << 8) | b[q + 1]; };
    if (format == 0) {
        // Glyph 0 has no stored entry, so the array starts with glyph 1.
        for (std::size_t g = 1; g < n && p + 2 <= laenge; ++g, p += 2) sids[g] = u16(p);
    } else if (format == 1 || format == 2) {
        const int bereich = format == 1 ? 3 : 4;
        std::size_t g = 1;
        while (g < n && p + bereich <= laenge) {
            const std::int32_t first = u16(p);
            const std::int32_t nLeft = format == 1 ? b[p + 2] : u16(p + 2);
            p += bereich;
            // A range covers nLeft + 1 glyphs: first 10 with nLeft 2 gives 10, 11, 12. The check
            // on g cuts a range that runs past the last glyph.
            for (std::int32_t k = 0; k <= nLeft && g < n; ++k) sids[g++] = first + k;
        }
    }
}

}  // namespace orvane::schriften
