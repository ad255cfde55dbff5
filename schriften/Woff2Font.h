#pragma once

// WOFF 2.0 (W3C WOFF File Format 2.0) back to a plain sfnt.
//
// A 48-byte header (signature "wOF2", flavor at 4, numTables at 12, totalCompressedSize at 20),
// a table directory of variable-length entries (flags byte with a known-tag index and transform
// version, optional explicit tag, UIntBase128 origLength and, for transformed tables,
// transformLength), then one brotli stream (RFC 7932) holding all tables back to back.
// Transformed glyf/loca are rebuilt (5.1 to 5.3) and a transformed hmtx is reversed (5.4).
// A collection directory is not read.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane::schriften {

class Woff2Font {
public:
    struct Eintrag {
        std::string Tag;
        std::uint8_t Flags = 0;
        bool Transformed = false;
        std::uint32_t OrigLength = 0;
        std::uint32_t TransformLength = 0;
        std::vector<std::uint8_t> Data;
    };

    static bool IsWoff2(std::span<const std::uint8_t> bytes);
    // Specific failures keep their message; every other one is "WOFF2: fehlerhafter Aufbau.".
    static std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> bytes);
    static std::uint32_t ReadBase128(std::span<const std::uint8_t> bytes, std::size_t& position);
    static std::vector<std::uint8_t> BrotliDecompress(std::span<const std::uint8_t> bytes);
    static void ReconstructGlyf(std::vector<Eintrag>& entries);
    static std::vector<std::uint8_t> Reassemble(std::uint32_t flavor, const std::vector<Eintrag>& entries);

private:
    static std::vector<std::uint8_t> UnpackCore(std::span<const std::uint8_t> bytes);
};

}  // namespace orvane::schriften
