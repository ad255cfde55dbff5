#pragma once

// The 47 states of the MQ coder's probability estimation (generated from the standards data).

#include <array>
#include <cstdint>

namespace orvane::bilder::jpeg2000 {

struct MqZustand {
    std::uint16_t Qe;
    std::uint8_t Nmps;
    std::uint8_t Nlps;
    std::uint8_t Switch;
};

extern const std::array<MqZustand, 47> MqTabelle;

}  // namespace orvane::bilder::jpeg2000
