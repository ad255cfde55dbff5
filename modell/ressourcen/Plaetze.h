#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::modell {

// The effort levels of seats and AI orders.
class Plaetze {
public:
    // The valid effort names, in this order.
    static constexpr std::array<std::string_view, 5> Aufwaende{"niedrig", "mittel", "hoch", "sehr-hoch", "maximal"};

    // True exactly for one of the names above: exact comparison, no trimming; false for null.
    static bool GueltigerAufwand(std::optional<std::string_view> aufwand);
};

}  // namespace orvane::modell
