#pragma once

// Writing ICC profiles (version 2 layout) from tag blocks, and the one profile this program
// carries: a display-class RGB profile with an XYZ connection space, described as sRGB, whose
// curves are a gamma of 563/256.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::bilder::farbe {

struct IccStandardProfiles {
    using Bytes = std::vector<std::uint8_t>;

    // 576 bytes, new each call.
    static Bytes BuildMatrixTrcRgb();
    // Blocks equal to one already placed are shared; each placed block starts on 4 bytes.
    static Bytes Assemble(std::string_view geraeteklasse, std::string_view farbraum, std::string_view pcs,
                          const std::vector<std::pair<std::string, Bytes>>& tags);

    static Bytes XyzType(double x, double y, double z);
    static Bytes GammaCurve(double gamma);
    // Characters outside ASCII are written as "?".
    static Bytes TextDescription(std::string_view text);

    // The low 8 bits of each character (UTF-8 decoded).
    static void WriteAsciiInto(Bytes& bytes, std::size_t offset, std::string_view text);
    static void WriteUInt32(Bytes& bytes, std::size_t offset, std::uint32_t wert);
};

}  // namespace orvane::bilder::farbe
