#pragma once

// WOFF 1.0 (W3C WOFF File Format 1.0) back to a plain sfnt.
//
// Layout: a 44-byte header (signature "wOFF", flavor at 4, numTables at 12), then one 20-byte
// directory entry per table at 44 + 20·i: tag, offset, compLength, origLength, origChecksum.
// A table whose compLength equals origLength is stored as is, otherwise as a zlib stream
// (RFC 1950). The sfnt keeps the directory order, the stored checksums and checkSumAdjustment.

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::schriften {

class WoffFont {
public:
    static bool IsWoff(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> bytes);
    // Fills exactly destination.size() bytes from a zlib stream.
    static void Inflate(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination);
};

}  // namespace orvane::schriften
