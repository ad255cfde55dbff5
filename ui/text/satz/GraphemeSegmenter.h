#pragma once

// Extended grapheme clusters (UAX #29, section 3.1.1, rules GB3 to GB999 with GB9c and GB11).
// A cluster is found by walking forward from its first code point; the walk needs no context
// before that point, since every rule that looks back (GB9c, GB11, GB12/13) only looks back
// within the cluster.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvane::ui {

class GraphemeSegmenter {
public:
    // The end of the cluster that starts at `start` (the next boundary after it); the text length
    // when `start` is at or past it. A negative start raises ArgumentFehler.
    static std::int32_t NextBoundary(std::span<const std::int32_t> codepoints, std::int32_t start);
    // Code points in the first cluster; 0 for an empty text.
    static std::int32_t FirstClusterLength(std::span<const std::int32_t> codepoints);
    // UTF-16 code units in the first cluster; an unpaired surrogate is U+FFFD of one unit. 0 for an
    // empty text.
    static std::size_t FirstClusterLength(std::u16string_view text);
};

}  // namespace orvane::ui
