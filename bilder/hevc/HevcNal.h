#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

// NAL unit helpers of H.265 clause 7.3.1.
class HevcNal {
public:
    // Drops each emulation prevention byte 3 that follows two zero bytes and precedes a byte of
    // at most 3 (clause 7.4.2); a 3 at the very end stays.
    static plattform::Bytes RemoveEmulationPrevention(const std::uint8_t* bytes, std::size_t laenge);

    // For each stored position 0..laenge, the position in the RBSP that it maps to (the number of
    // kept bytes before it); entry points count stored bytes and are mapped through this.
    static std::vector<std::size_t> RbspPositions(const std::uint8_t* bytes, std::size_t laenge);
};

}  // namespace orvane::bilder::hevc
