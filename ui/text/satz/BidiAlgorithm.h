#pragma once

// The Unicode Bidirectional Algorithm (UAX #9) for one paragraph with one base direction: the
// explicit rules with isolates (X1-X10), the weak rules (W1-W7), paired brackets (N0, with the
// canonical equivalents U+2329/U+232A and U+3008/U+3009 and the marks after a bracket), the
// neutral and implicit rules (N1, N2, I1, I2), rule L1 over the whole text and the reordering
// of L2. Mirroring and the reordering of marks (L3, L4) belong to the shaper.
//
// The whole input is one paragraph: a paragraph separator inside it ends all embeddings (X8) but
// keeps the paragraph level. Line breaking happens later, so L1 is not applied per line.

#include <cstdint>
#include <span>

#include "ui/text/satz/BidiResult.h"

namespace orvane::ui {

class BidiAlgorithm {
public:
    // `paragraphLevel` 0 forces left to right, 1 right to left; any other value lets the first
    // strong character outside isolates decide (P2, P3).
    static BidiResult Resolve(std::span<const std::int32_t> codepoints, std::int32_t paragraphLevel);
    // The level P2 and P3 give the paragraph (0 without a strong character): Resolve with any
    // level but 0 and 1 gives what Resolve with this one gives.
    static std::int32_t ParagraphLevel(std::span<const std::int32_t> codepoints);

    static constexpr std::int32_t MaxDepth = 125;
    // Open brackets that one isolating run sequence tracks (BD16).
    static constexpr std::size_t MaxBracketDepth = 63;
};

}  // namespace orvane::ui
