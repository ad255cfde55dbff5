#pragma once

#include <optional>
#include <string_view>

#include "plattform/Zeit.h"

namespace orvane::modell {

// The two rules the helper applies to an agent's failure message: whether it says that a usage
// limit was hit, and after how long the limit resets.
class Kontingente {
public:
    // True when the lower-cased message names a limit in words ("rate limit", "quota", ...) or
    // when the message holds the number 429 standing alone (not part of "1.429" or "4290").
    static bool IstGrenze(std::optional<std::string_view> meldung);
    // The span of the first "resets in 2h 5m 3s" in the message; nothing when there is none, when
    // it names no figure, or when the span is not above zero and at most 8 days.
    static std::optional<plattform::Dauer> FreiIn(std::optional<std::string_view> meldung);
};

}  // namespace orvane::modell
