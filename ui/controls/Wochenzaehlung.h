#pragma once

#include <cstdint>

namespace orvane::ui {

// How week numbers are counted; for all but `Iso` the days before week 1 belong to the last week
// of the previous year, and the last days of December always count in their own year.
enum class Wochenzaehlung : std::uint8_t {
    Iso,                 // ISO 8601: the week from Monday that holds the year's first Thursday
    ErsterTag,           // the week that holds 1 January
    ErsteVierTageWoche,  // the first week with at least four days in the new year
    ErsteVolleWoche,     // the first week that lies wholly in the new year
};

}  // namespace orvane::ui
