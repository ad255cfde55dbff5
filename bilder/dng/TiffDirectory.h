#pragma once

// The small TIFF reader under the DNG decoder: classic and BigTIFF headers in both byte orders,
// one directory at a time into a tag map, and tag values read with bounds checks. It neither
// follows the next-directory chain nor interprets tags. Every failure is `UngueltigeDaten`.

#include <cstdint>
#include <map>
#include <vector>

#include "bilder/dng/TiffTagEntry.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::dng {

class TiffDirectory {
public:
    // Tag number to entry; of a tag stored twice the first entry counts.
    using Verzeichnis = std::map<std::int32_t, TiffTagEntry>;

    // False for a short or foreign header; never throws.
    static bool TryReadHeader(plattform::ByteSicht bytes, bool& bigEndian, std::int64_t& firstOffset, bool& bigTiff);
    static Verzeichnis Read(plattform::ByteSicht bytes, std::int64_t offset, bool bigEndian, bool bigTiff);
    static int TypeSize(std::int32_t type) noexcept;
    // Integer types only; signed types give their unsigned bit patterns.
    static std::vector<std::int64_t> ReadValues(plattform::ByteSicht bytes, const TiffTagEntry& entry, bool bigEndian);
    // Rationals, floats and integer types as doubles.
    static std::vector<double> ReadRationals(plattform::ByteSicht bytes, const TiffTagEntry& entry, bool bigEndian);
    // Count bytes from the value position whatever the type; empty for an absent tag.
    static plattform::Bytes ReadBytes(plattform::ByteSicht bytes, const Verzeichnis& directory, std::int32_t tag);
    static std::uint16_t ReadUInt16(plattform::ByteSicht bytes, std::int64_t position, bool bigEndian);
    static std::uint32_t ReadUInt32(plattform::ByteSicht bytes, std::int64_t position, bool bigEndian);
    static std::uint64_t ReadUInt64(plattform::ByteSicht bytes, std::int64_t position, bool bigEndian);
    static double Ratio(double numerator, double denominator) noexcept;
};

}  // namespace orvane::bilder::dng
