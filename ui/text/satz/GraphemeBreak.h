#pragma once

#include <cstdint>

namespace orvane::ui {

// Grapheme_Cluster_Break (UAX #29).
enum class GraphemeBreak : std::uint8_t {
    Other, CR, LF, Control, Extend, ZWJ, Regional_Indicator, Prepend, SpacingMark, L, V, T, LV, LVT
};

// Indic_Conjunct_Break (UAX #29, rule GB9c).
enum class ConjunctBreak : std::uint8_t { None, Linker, Consonant, Extend };

}  // namespace orvane::ui
