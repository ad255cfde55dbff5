#pragma once

// Splits text into runs of one script for the shaper. Common and Inherited characters (spaces,
// punctuation, digits, marks) join the run around them, and a closing bracket takes the script
// of the text where its opening bracket stood.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/text/satz/ScriptRun.h"

namespace orvane::ui {

class ScriptItemizer {
public:
    // The runs covering the text without gaps, in order; none for an empty text.
    static std::vector<ScriptRun> Itemize(std::span<const std::int32_t> codepoints);

    // Open brackets remembered at most; beyond it the oldest is forgotten, so text with many
    // unclosed brackets stays linear. The same bound as bidi bracket pairing.
    static constexpr std::size_t MaxOpenBrackets = 64;
};

}  // namespace orvane::ui
