/*
 * Keeps one bit position over a byte view it does not own. The coded forms are built on Read,
 * which checks the bounds before it moves the position.
 */
#include "bilder/av1/Av1BitReader.h"

#include <limits>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

// The view is cut to 2^32 - 1 bytes so that its length fits the 32-bit field.
Av1BitReader::Av1BitReader(plattform::ByteSicht daten) noexcept
    : daten_(daten.size() > std::numeric_limits<std::uint32_t>::max()
                 ? daten.first(std::numeric_limits<std::uint32_t>::max())
                 : daten),
      length_(static_cast<std::uint32_t>(daten_.size())) {}

std::uint32_t Av1BitReader::Read(int n) {
    if (n < 0 || n > 32)
        throw plattform::UngueltigeDaten("AV1: " + std::to_string(n) + " Bits sind keine gueltige Leseanforderung.");
    if (position_ + n > std::int64_t{8} * length_)
        throw plattform::UngueltigeDaten("AV1: Lesen ueber das Ende des Bitstroms hinaus.");
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
        // Position 10 is byte 1, shifted right by 5.
        const std::uint8_t b = daten_[static_cast<std::size_t>(position_ >> 3)];
        v = (v << 1) | ((b >> (7 - (position_ & 7))) & 1u);
        ++position_;
    }
    return static_cast<std::uint32_t>(v);
}

std::int32_t Av1BitReader::ReadSigned(int n) {
    const std::uint32_t v = Read(n);
    // With n = 4, 13 has its top bit set and becomes 13 - 16 = -3. The subtraction takes 64 bits
    // so that n = 32 works.
    if (n > 0 && ((v >> (n - 1)) & 1u)) return static_cast<std::int32_t>(static_cast<std::int64_t>(v) - (std::int64_t{1} << n));
    return static_cast<std::int32_t>(v);
}

std::uint32_t Av1BitReader::ReadUvlc() {
    int nullen = 0;
    while (true) {
        if (Read(1) != 0) break;
        if (++nullen == 32) return std::numeric_limits<std::uint32_t>::max();
    }
    if (nullen == 0) return 0;
    // Two zeros, the one bit, then 01 give 3 + 1 = 4.
    return static_cast<std::uint32_t>(((std::uint64_t{1} << nullen) - 1) + Read(nullen));
}

std::uint32_t Av1BitReader::ReadNonSymmetric(std::uint32_t n) {
    if (n < 2) return 0;
    int w = 0;
    for (std::uint32_t x = n; x != 0; x >>= 1) ++w;
    // The m smallest values take w - 1 bits, the others one more. For n = 5, w and m are 3: 0 to 2
    // take two bits, while 3 reads another bit and gives 3 or 4.
    const std::uint64_t m = (std::uint64_t{1} << w) - n;
    const std::uint64_t v = Read(w - 1);
    if (v < m) return static_cast<std::uint32_t>(v);
    return static_cast<std::uint32_t>(2 * v - m + Read(1));
}

void Av1BitReader::Skip(std::int64_t n) {
    if (n < 0 || position_ + n > std::int64_t{8} * length_)
        throw plattform::UngueltigeDaten("AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
    position_ += n;
}

}  // namespace orvane::bilder::av1
