#pragma once

// The sequence numbers of agent events: the UTC time in ticks of 100 ns since 0001-01-01, made
// strictly increasing against the last number, so two events within one clock tick still differ.

#include <algorithm>
#include <cstdint>

namespace orvane::helfer {

struct Folgestempel {
    static constexpr std::int64_t Naechster(std::int64_t letzter, std::int64_t jetzt) {
        return std::max(letzter + 1, jetzt);
    }
};

}  // namespace orvane::helfer
