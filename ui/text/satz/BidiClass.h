#pragma once

#include <cstdint>

namespace orvane::ui {

// The bidirectional classes of UAX #9, in the order of the class table's values.
enum class BidiClass : std::uint8_t {
    L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON, LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI
};

}  // namespace orvane::ui
