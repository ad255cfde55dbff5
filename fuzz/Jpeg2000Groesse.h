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

#include <cstdint>
#include <cstring>
#include <span>

#include "bilder/jpeg2000/Jpeg2000Codestream.h"
#include "plattform/Fehler.h"

namespace orvane::fuzz {

inline constexpr std::uint64_t Jpeg2000FuzzSamples = 65'536;

inline bool Jpeg2000ZuGross(std::span<const std::uint8_t> b) {
    using bilder::jpeg2000::Jpeg2000Codestream;
    // The 0xFF bytes are found by memchr: a loop of our own would trace a compare per byte.
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
        if (ff == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - b.data());
        if (b[i + 1] != 0x4F) continue;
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
