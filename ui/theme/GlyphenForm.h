#pragma once

#include <cstdint>

namespace orvane::ui {

// The shapes of FluentGlyphe.
enum class GlyphenForm : std::int32_t {
    Keine = 0,
    Haken = 1,
    Strich = 2,
    PfeilOben = 3,
    PfeilUnten = 4,
    PfeilLinks = 5,
    PfeilRechts = 6,
};

}  // namespace orvane::ui
