#pragma once

// The fuzz targets skip inputs that declare a JPEG 2000 image above 65,536 samples (one 256 × 256
// plane): packet headers read zeros past the end of their data, so a few bytes decode an image of
// the full declared size, and the decoder's own caps (64,000,000 pixels, 256,000,000 samples)
// would make every such mutation a multi-second run. Below the bound there is room for every
// decoder path (several tiles, code-blocks and precincts, five decomposition levels), the seeds
// lie well inside it, and such whole-image mutations cost no more than the seeds. The caps are
// covered by the unit tests. Tiny tiles are skipped too: each tile is a pass over all components
// of its own.
//
// The header of every codestream an input may hold (one at each SOC marker, also inside a JP2 or
// ICNS file) is read by the decoder's own parser, so the sizes are those the decoder takes: a bare
// search for the SIZ marker also took entropy-coded bytes FF 51 for one and skipped valid files.
// A container may hand the decoder a shorter span than the bytes from a SOC to the end of the
// input (an ICNS element ends where the parser looks for the next marker, or for a later SIZ that
// it would take in place of the first): so the SIZ segment that must follow the SOC (ISO/IEC
// 15444-1, A.5.1) is read as it stands as well.

#include <cstdint>
#include <cstring>
#include <span>

#include "bilder/jpeg2000/Jpeg2000Codestream.h"
#include "plattform/Fehler.h"

namespace orvane::fuzz {

inline constexpr std::uint64_t Jpeg2000FuzzSamples = 65'536;

// The samples the SIZ segment right behind the SOC at `i` declares; 0 without one.
inline std::uint64_t Jpeg2000SizSamples(std::span<const std::uint8_t> b, std::size_t i) {
    // SOC, then FF 51, Lsiz, Rsiz, Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz, XTOsiz, YTOsiz, Csiz.
    if (b.size() - i < 42 || b[i + 2] != 0xFF || b[i + 3] != 0x51) return 0;
    const auto u32 = [&](std::size_t o) -> std::uint64_t {
        return std::uint64_t{b[i + o]} << 24 | std::uint64_t{b[i + o + 1]} << 16 | std::uint64_t{b[i + o + 2]} << 8 | b[i + o + 3];
    };
    const std::uint64_t x = u32(8), y = u32(12), xo = u32(16), yo = u32(20);
    const std::uint64_t c = std::uint64_t{b[i + 40]} << 8 | b[i + 41];
    if (x <= xo || y <= yo) return 0;
    const std::uint64_t w = x - xo, h = y - yo;
    if (w > Jpeg2000FuzzSamples || h > Jpeg2000FuzzSamples) return Jpeg2000FuzzSamples + 1;
    return w * h * c;
}

inline bool Jpeg2000ZuGross(std::span<const std::uint8_t> b) {
    using bilder::jpeg2000::Jpeg2000Codestream;
    // The 0xFF bytes are found by memchr: a loop of our own would trace a compare per byte.
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
        if (ff == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - b.data());
        if (b[i + 1] != 0x4F) continue;
        // The SIZ right behind the SOC counts in any case: what follows in the input may hand the
        // parser a later SIZ that the decoder, given only the container's shorter span, never sees.
        if (Jpeg2000SizSamples(b, i) > Jpeg2000FuzzSamples) return true;
        try {
            const Jpeg2000Codestream cs = Jpeg2000Codestream::Parse(b.subspan(i));
            const std::uint64_t w = static_cast<std::uint32_t>(cs.Width()), h = static_cast<std::uint32_t>(cs.Height());
            const std::uint64_t tw = static_cast<std::uint32_t>(cs.TileWidth()), th = static_cast<std::uint32_t>(cs.TileHeight());
            if (w * h * cs.Components().size() > Jpeg2000FuzzSamples) return true;
            if (tw * th < 64 && w * h > 4096) return true;
        } catch (const plattform::UngueltigeDaten&) {
        } catch (const plattform::NichtUnterstuetzt&) {
        }
    }
    return false;
}

}  // namespace orvane::fuzz
