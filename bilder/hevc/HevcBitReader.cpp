/*
 * Hands out bits from a shared byte buffer in stream order. The longer reads all go through
 * ReadBit, which alone checks for the end of the data and moves the position, so fields must be
 * read in the order the syntax stores them. Bits taken before a failure stay consumed.
 */
#include "bilder/hevc/HevcBitReader.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

using plattform::UngueltigeDaten;

HevcBitReader::HevcBitReader(std::shared_ptr<const plattform::Bytes> rbsp) : rbsp_(std::move(rbsp)) {
    if (!rbsp_) throw plattform::ArgumentFehler("rbsp darf nicht null sein.", "rbsp");
}

std::uint32_t HevcBitReader::ReadBit() {
    if (position_ / 8 >= rbsp_->size()) throw UngueltigeDaten("HEVC-Bitleser: ueber das Ende hinaus gelesen.");
    const std::uint32_t bit = ((*rbsp_)[position_ / 8] >> (7 - position_ % 8)) & 1u;
    ++position_;
    return bit;
}

std::uint32_t HevcBitReader::ReadBits(int n) {
    if (n < 0 || n > 32) throw UngueltigeDaten("HEVC-Bitleser: ungueltige Bitzahl.");
    std::uint32_t wert = 0;
    for (int i = 0; i < n; ++i) wert = (wert << 1) | ReadBit();
    return wert;
}

// The loop also consumes the 1 that ends the zeros, then as many bits follow as there were zeros:
// 00101 has two zeros, so the value is 3 + 1 = 4.
std::uint32_t HevcBitReader::ReadUe() {
    int nullen = 0;
    while (ReadBit() == 0) {
        if (++nullen > 32) throw UngueltigeDaten("HEVC-Bitleser: ue(v) ausser Reichweite.");
    }
    // 32 leading zeros do not fit; the result wraps, which no caller relies on.
    const std::uint64_t wert = ((std::uint64_t{1} << nullen) - 1) + ReadBits(nullen);
    return static_cast<std::uint32_t>(wert);
}

std::int32_t HevcBitReader::ReadSe() {
    // Odd codes are positive, even ones zero or negative: k = 3 gives 2, k = 4 gives -2. The
    // 64-bit step keeps k + 1 from wrapping.
    const std::uint32_t k = ReadUe();
    const std::int64_t halb = (static_cast<std::int64_t>(k) + 1) / 2;
    return static_cast<std::int32_t>((k & 1u) ? halb : -static_cast<std::int64_t>(k / 2));
}

std::int32_t HevcBitReader::ReadUeHoechstens(std::uint32_t grenze, const char* name) {
    const std::uint32_t wert = ReadUe();
    // Tested before the cast, so a bound within int32 keeps the result from turning negative.
    if (wert > grenze) {
        throw UngueltigeDaten(std::string("HEVC: ") + name + " " + std::to_string(wert) + " ausser Reichweite.");
    }
    return static_cast<std::int32_t>(wert);
}

std::int32_t HevcBitReader::ReadSeHoechstens(std::int32_t grenze, const char* name) {
    const std::int32_t wert = ReadSe();
    if (wert > grenze || wert < -grenze) {
        throw UngueltigeDaten(std::string("HEVC: ") + name + " " + std::to_string(wert) + " ausser Reichweite.");
    }
    return wert;
}

}  // namespace orvane::bilder::hevc
