#pragma once

// The order in which a tile's packets follow each other (LRCP, RLCP, RPCL, PCRL, CPRL). The
// sequence is produced step by step into a callback, which stops it by returning false, so a
// tile whose data ends early does not walk the remaining (empty) packets.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::jpeg2000 {

struct Jpeg2000Packet {
    std::int32_t Layer = 0;
    std::int32_t Resolution = 0;
    std::int32_t Component = 0;
    std::int32_t Precinct = 0;
    ORVANE_DATENSATZ(Jpeg2000Packet, Layer, Resolution, Component, Precinct)
};

struct Jpeg2000PrecinctGrid {
    std::int32_t Levels = 0;
    std::vector<std::int32_t> NumPrecinctsX, NumPrecinctsY;  // per resolution
    std::vector<std::int32_t> PPx, PPy;                      // per resolution
};

class Jpeg2000Progression {
public:
    // Every packet once, in the order of the given progression; an unknown order fails on the
    // first step. Returns when the callback asks to stop.
    static void Order(std::int32_t progression, std::int32_t layers, std::int32_t components,
                      const Jpeg2000PrecinctGrid& grid, const std::function<bool(const Jpeg2000Packet&)>& next);

    static std::pair<std::int64_t, std::int64_t> Schritt(std::int32_t r, const Jpeg2000PrecinctGrid& grid);
    static std::vector<std::pair<std::int64_t, std::int64_t>> Stellen(const Jpeg2000PrecinctGrid& grid);
    // The precinct index of resolution r that starts at (x, y), or -1.
    static std::int64_t TryBereich(std::int32_t r, std::int64_t x, std::int64_t y, const Jpeg2000PrecinctGrid& grid);
};

}  // namespace orvane::bilder::jpeg2000
