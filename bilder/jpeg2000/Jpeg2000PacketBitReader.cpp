/*
 * Decodes the variable-length count of coding passes; a group of all ones passes on to the next,
 * longer one, so bits 11 11 00010 give 6 + 2 = 8.
 */
#include "bilder/jpeg2000/Jpeg2000PacketBitReader.h"

namespace orvane::bilder::jpeg2000 {

std::int32_t Jpeg2000PacketBitReader::DecodeNumPasses(Jpeg2000PacketBitReader& r) noexcept {
    if (!r.ReadBit()) return 1;
    if (!r.ReadBit()) return 2;
    const auto b2 = static_cast<std::int32_t>(r.ReadBits(2));
    if (b2 != 3) return 3 + b2;
    const auto b5 = static_cast<std::int32_t>(r.ReadBits(5));
    if (b5 != 31) return 6 + b5;
    return 37 + static_cast<std::int32_t>(r.ReadBits(7));
}

}  // namespace orvane::bilder::jpeg2000
