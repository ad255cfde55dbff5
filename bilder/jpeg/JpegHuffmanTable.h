#pragma once

// One Huffman decoding table of a DHT segment (ITU-T T.81 Annex C, F.2.2.3). Decode looks the
// first 8 bits up in a table when they are there without crossing a marker; everything else goes
// the bit-serial way of DecodeBitweise, so symbols, errors and the reader's end position are the
// same on both paths.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpeg/JpegBitReader.h"

namespace orvane::bilder::jpeg {

class JpegHuffmanTable {
public:
    JpegHuffmanTable(const std::array<std::uint8_t, 16>& counts, std::vector<std::uint8_t> values);

    std::uint8_t Decode(JpegBitReader& reader) const;
    std::uint8_t DecodeBitweise(JpegBitReader& reader) const;

private:
    std::array<std::int32_t, 17> minCode_{};
    std::array<std::int32_t, 17> maxCode_{};
    std::array<std::int32_t, 17> valOffset_{};
    std::vector<std::uint8_t> values_;
    // (length << 8) | symbol for every 8-bit prefix that holds a whole code; 0 otherwise.
    std::array<std::uint16_t, 256> schnell_{};
};

}  // namespace orvane::bilder::jpeg
