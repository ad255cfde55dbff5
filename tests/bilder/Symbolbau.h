/*
 * Assembles little-endian icon and RIFF bytes from the inside out. Dib makes a bitmap, Ico puts a
 * directory in front of one or more of them, Block wraps bytes in a tagged chunk, and Riff joins
 * chunks into a file. Sizes and offsets are computed from the parts, but Ico and Riff accept a
 * false value for building damaged files.
 */
#pragma once

// Builds icon files and animated cursors for the decoder tests.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Bildbau.h"

namespace orvane::bilder::test {

// An icon bitmap: 40-byte header, palette, XOR rows and AND mask rows (both bottom-up).
inline Bytes Dib(std::int32_t w, std::int32_t h, int bpp, const Bytes& palette, const Bytes& xorDaten, const Bytes& maske) {
    Bytes d;
    U32Le(d, 40);
    U32Le(d, static_cast<std::uint32_t>(w));
    // The header height counts the XOR and the AND rows together, so a 2-pixel-high icon stores 4.
    U32Le(d, static_cast<std::uint32_t>(h * 2));
    U16Le(d, 1);
    U16Le(d, static_cast<std::uint32_t>(bpp));
    // The fields so far take 16 bytes; six zero words of 4 bytes fill the header up to its stated
    // 40.
    for (int i = 0; i < 6; ++i) U32Le(d, 0);
    Haenge(d, palette);
    Haenge(d, xorDaten);
    Haenge(d, maske);
    return d;
}

inline Bytes Ico(int typ, const std::vector<std::pair<std::pair<int, int>, Bytes>>& eintraege, std::int32_t falscherOffset = 0) {
    Bytes b;
    U16Le(b, 0);
    U16Le(b, static_cast<std::uint32_t>(typ));
    U16Le(b, static_cast<std::uint32_t>(eintraege.size()));
    // The first bitmap follows the 6-byte header and the 16-byte entries: with two entries it
    // starts at 6 + 32 = 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(eintraege.size());
    for (const auto& [hotspot, daten] : eintraege) {
        // Width, height, colour count and a reserved byte stay zero, so the real size is found in
        // the bitmap header alone.
        Haenge(b, {0, 0, 0, 0});
        U16Le(b, static_cast<std::uint32_t>(hotspot.first));
        U16Le(b, static_cast<std::uint32_t>(hotspot.second));
        U32Le(b, static_cast<std::uint32_t>(daten.size()));
        // A non-zero falscherOffset replaces the offset in every entry, while the data itself
        // stays where it belongs.
        U32Le(b, falscherOffset != 0 ? static_cast<std::uint32_t>(falscherOffset) : offset);
        offset += static_cast<std::uint32_t>(daten.size());
    }
    for (const auto& e : eintraege) Haenge(b, e.second);
    return b;
}

// 2 × 2 at 32 bits with the given fourth bytes and an AND mask whose bottom-left bit is set.
inline Bytes Dib32(int alpha) {
    Bytes xorDaten;
    for (int i = 0; i < 4; ++i) Haenge(xorDaten, {10, 20, 30, alpha});
    // Mask rows are padded to 4 bytes, so two rows take 8, and the first one is the bottom row.
    return Dib(2, 2, 32, {}, xorDaten, {0x80, 0, 0, 0, 0, 0, 0, 0});
}

inline Bytes Riff(const std::vector<Bytes>& bloecke, std::int64_t groesse = -1) {
    Bytes inhalt{'A', 'C', 'O', 'N'};
    for (const auto& b : bloecke) Haenge(inhalt, b);
    Bytes r{'R', 'I', 'F', 'F'};
    // The size covers the ACON tag and the chunks but not the 8 bytes before them. Zero counts as
    // a given size; negative values ask for the real one.
    U32Le(r, groesse >= 0 ? static_cast<std::uint32_t>(groesse) : static_cast<std::uint32_t>(inhalt.size()));
    Haenge(r, inhalt);
    return r;
}

inline Bytes Block(const char* tag, const Bytes& daten) {
    Bytes b(tag, tag + 4);
    // The stored size leaves out the pad byte: 3 bytes of data store a 3 but occupy 8 + 4 = 12
    // bytes.
    U32Le(b, static_cast<std::uint32_t>(daten.size()));
    Haenge(b, daten);
    if (daten.size() % 2) b.push_back(0);
    return b;
}

inline Bytes Zahlen(std::initializer_list<std::int32_t> z) {
    Bytes b;
    for (auto v : z) U32Le(b, static_cast<std::uint32_t>(v));
    return b;
}

}  // namespace orvane::bilder::test
