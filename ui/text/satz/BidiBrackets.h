#pragma once

// The 64 pairs of Bidi_Paired_Bracket (BidiBrackets.txt), shared by bidi bracket pairing and
// script itemisation.

#include <cstdint>

namespace orvane::ui {

class BidiBrackets {
public:
    static constexpr int Pairs = 64;
    // 2k for the opening and 2k + 1 for the closing bracket of pair k, -1 for anything else.
    static std::int32_t Index(std::int32_t codepoint);
    static std::int32_t Opening(std::int32_t pair);
    static std::int32_t Closing(std::int32_t pair);
};

}  // namespace orvane::ui
