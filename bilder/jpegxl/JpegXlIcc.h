#pragma once

// The compressed ICC profile of an image header (ISO/IEC 18181-1, ICC profile coding): an
// entropy-coded byte stream with 41 contexts that holds the output size, a command stream and a
// data stream. The profile is rebuilt from a predicted 128-byte header, a tag table with predicted
// offsets and a small command language (copies, byte shuffles, linear prediction, common tag
// types). Sizes come from hostile input: the output never reserves more than the encoded length.

#include <cstdint>
#include <span>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlIcc {
public:
    static plattform::Bytes Read(JpegXlBitReader& reader);
    static plattform::Bytes Unpredict(plattform::ByteSicht encoded);

    static int Art1(std::uint8_t b) noexcept;
    static int Art2(std::uint8_t b) noexcept;
    // Little-endian base-128 value; pos moves past the bytes examined plus one.
    static std::uint64_t VarInt(plattform::ByteSicht bytes, std::uint64_t limit, std::uint64_t& pos) noexcept;
    static plattform::Bytes Mische(plattform::ByteSicht bytes, std::size_t width);
    static std::uint64_t Vorhersage(std::uint64_t a, std::uint64_t b, std::uint64_t c, int order) noexcept;
};

}  // namespace orvane::bilder
