#pragma once

#include <cstdint>

namespace orvane::ui {

// How the suggestions of an auto-complete box compare an item's text with the typed text.
// Letter case is folded by the invariant rules, so the culture and ordinal kinds compare alike.
enum class AutoCompleteFilterMode : std::int32_t {
    None = 0,
    StartsWith = 1,
    StartsWithCaseSensitive = 2,
    StartsWithOrdinal = 3,
    StartsWithOrdinalCaseSensitive = 4,
    Contains = 5,
    ContainsCaseSensitive = 6,
    ContainsOrdinal = 7,
    ContainsOrdinalCaseSensitive = 8,
    Equals = 9,
    EqualsCaseSensitive = 10,
    EqualsOrdinal = 11,
    EqualsOrdinalCaseSensitive = 12,
    Custom = 13,
};

}  // namespace orvane::ui
