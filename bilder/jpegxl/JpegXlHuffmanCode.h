#pragma once

#include <cstdint>

namespace orvane::bilder {

// One lookup-table entry of a prefix code: a final entry holds the code length and the symbol; a
// root entry above 8 bits points to a second-level table (value = its distance from the root
// index, bits - 8 = its index width).
struct JpegXlHuffmanCode {
    std::uint8_t Bits = 0;
    std::uint16_t Value = 0;
};

}  // namespace orvane::bilder
