#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

// The content of an `av1C` box: the four fixed bytes and the configuration OBUs after them.
struct Av1Configuration {
    std::int32_t Profile = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t Tier = 0;
    std::int32_t BitDepth = 8;
    bool Monochrome = false;
    std::int32_t SubsamplingX = 0;
    std::int32_t SubsamplingY = 0;
    std::int32_t ChromaSamplePosition = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> ConfigObus;

    static Av1Configuration Parse(plattform::ByteSicht box);

    ORVANE_DATENSATZ(Av1Configuration, Profile, LevelIndex, Tier, BitDepth, Monochrome, SubsamplingX,
                     SubsamplingY, ChromaSamplePosition, ConfigObus)
};

}  // namespace orvane::bilder::av1
