#pragma once

// The static font of an instanced CFF2 font: a CFF table (Type 2 charstrings, no hints, no
// subroutines) wrapped with head, hhea, maxp, hmtx, cmap, name, OS/2 and post of the source into an
// OpenType file with CFF outlines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schriften/Cff2PathCommand.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

struct Cff2StaticFontBuilder {
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Build(const TrueTypeFont& font, const Cff2InstanceResult& instanz);
    static Bytes BuildCff(const Cff2InstanceResult& instanz, const std::vector<std::int32_t>& vorschuebe,
                          const std::string& name);
    // Coordinates outside 16 bits throw `UngueltigeDaten`.
    static Bytes EncodeCharString(const Cff2GlyphOutline& umriss, std::int32_t vorschub);
    static void EncodeNumber(Bytes& aus, std::int64_t v);
    static Bytes EncodeIndex(const std::vector<Bytes>& eintraege);
    static Bytes BuildCharset(std::int32_t glyphen);
    static std::string SanitizeName(std::string_view name);
};

}  // namespace orvane::schriften
