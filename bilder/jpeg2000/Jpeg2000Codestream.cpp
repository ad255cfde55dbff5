/*
 * Reads the headers of a JPEG 2000 codestream, bare or wrapped in a JP2 file, and records where
 * the tile-parts' data lies without decoding it. Parse finds the start and walks the markers: SIZ
 * fills the image and tile geometry, COD the coding style, and SOT hands over to ParseTilePart,
 * which returns the position behind its data. The positions given to the segment parsers point at
 * the length field, two bytes behind the marker's start.
 */
#include "bilder/jpeg2000/Jpeg2000Codestream.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

// True when n bytes at p lie inside b. Testing n against the size first keeps the subtraction from
// wrapping, and p + n is never formed, so large values cannot overflow: with 10 bytes and n = 4, p
// may be at most 6.
bool Passt(ByteSicht b, std::int64_t p, std::int64_t n) {
    return p >= 0 && n >= 0 && static_cast<std::uint64_t>(n) <= b.size() &&
           static_cast<std::uint64_t>(p) <= b.size() - static_cast<std::uint64_t>(n);
}

// Bytes left from p on, 0 at or past the end; p must not be negative.
std::int64_t Rest(ByteSicht b, std::int64_t p) {
    return p >= static_cast<std::int64_t>(b.size()) ? 0 : static_cast<std::int64_t>(b.size()) - p;
}

}  // namespace

std::int32_t Jpeg2000Codestream::U16(ByteSicht b, std::int64_t p) {
    if (!Passt(b, p, 2)) throw UngueltigeDaten("JPEG 2000: 16-Bit-Feld ausserhalb.");
    const auto i = static_cast<std::size_t>(p);
    return b[i] << 8 | b[i + 1];
}

// The 32 bits come back as a signed value, so a field of 2^31 or more turns negative; a caller
// that needs the full range casts back to uint32_t.
std::int32_t Jpeg2000Codestream::U32(ByteSicht b, std::int64_t p) {
    if (!Passt(b, p, 4)) throw UngueltigeDaten("JPEG 2000: 32-Bit-Feld ausserhalb.");
    const auto i = static_cast<std::size_t>(p);
    return static_cast<std::int32_t>(std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
                                     std::uint32_t{b[i + 2]} << 8 | b[i + 3]);
}

// A segment's length counts its own two bytes but not the marker, so the next marker stands at p +
// Length(b, p).
std::int32_t Jpeg2000Codestream::Length(ByteSicht b, std::int64_t p) {
    if (!Passt(b, p, 2)) throw UngueltigeDaten("JPEG 2000: Laengenfeld ausserhalb.");
    return U16(b, p);
}

bool Jpeg2000Codestream::IsJp2Signature(ByteSicht b) noexcept {
    static constexpr std::uint8_t signatur[12] = {0, 0, 0, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
    if (b.size() < 12) return false;
    for (int i = 0; i < 12; ++i)
        if (b[static_cast<std::size_t>(i)] != signatur[i]) return false;
    return true;
}

// Steps over whole top-level boxes and returns where the jp2c box's content starts, or -1. Each
// round advances by at least the 8 header bytes, so the loop ends.
std::int64_t Jpeg2000Codestream::FindCodestreamBox(ByteSicht b) noexcept {
    const auto n = static_cast<std::int64_t>(b.size());
    std::int64_t p = 0;
    while (n - p >= 8) {
        const auto i = static_cast<std::size_t>(p);
        const std::uint64_t lbox = std::uint64_t{b[i]} << 24 | std::uint64_t{b[i + 1]} << 16 |
                                   std::uint64_t{b[i + 2]} << 8 | b[i + 3];
        const bool jp2c = b[i + 4] == 'j' && b[i + 5] == 'p' && b[i + 6] == '2' && b[i + 7] == 'c';
        std::int64_t kopf = 8;
        std::int64_t inhalt;
        // A length of 1 means that a 64-bit length follows the type, 0 that the box runs to the
        // end of the data. Lengths include the header: a box of 12 has 4 content bytes.
        if (lbox == 1) {
            if (n - p < 16) return -1;
            std::uint64_t xl = 0;
            for (int k = 0; k < 8; ++k) xl = xl << 8 | b[i + 8 + static_cast<std::size_t>(k)];
            kopf = 16;
            inhalt = xl > static_cast<std::uint64_t>(INT64_MAX) ? -1 : static_cast<std::int64_t>(xl) - 16;
        } else if (lbox == 0) {
            inhalt = n - p - 8;
        } else {
            inhalt = static_cast<std::int64_t>(lbox) - 8;
        }
        // Tested before the length is checked, so a codestream box whose stated length exceeds the
        // data is still found.
        if (jp2c) return p + kopf;
        if (inhalt < 0 || inhalt > n - p - kopf) return -1;
        p += kopf + inhalt;
    }
    return -1;
}

// Rounds up to whole tiles, in 64 bits so that the sum cannot overflow: width 1000 with tiles of
// 256 and no offsets gives 1255 / 256 = 4.
std::int64_t Jpeg2000Codestream::TilesAcross() const noexcept {
    if (tileWidth_ <= 0) return 0;
    return (std::int64_t{width_} + offsetX_ + tileWidth_ - tileOffsetX_ - 1) / tileWidth_;
}

std::int64_t Jpeg2000Codestream::TilesDown() const noexcept {
    if (tileHeight_ <= 0) return 0;
    return (std::int64_t{height_} + offsetY_ + tileHeight_ - tileOffsetY_ - 1) / tileHeight_;
}

void Jpeg2000Codestream::ParseSiz(ByteSicht b, std::int64_t a) {
    const std::int32_t lsiz = Length(b, a);
    if (lsiz < 38) throw UngueltigeDaten("JPEG 2000: SIZ zu kurz.");
    const std::int32_t xsiz = U32(b, a + 4), ysiz = U32(b, a + 8);
    offsetX_ = U32(b, a + 12);
    offsetY_ = U32(b, a + 16);
    tileWidth_ = U32(b, a + 20);
    tileHeight_ = U32(b, a + 24);
    tileOffsetX_ = U32(b, a + 28);
    tileOffsetY_ = U32(b, a + 32);
    const std::int32_t csiz = U16(b, a + 36);
    // Signed 32-bit differences, wrapping as the format's 32-bit fields do.
    width_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(xsiz) - static_cast<std::uint32_t>(offsetX_));
    height_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(ysiz) - static_cast<std::uint32_t>(offsetY_));
    // Tile sizes of 2^31 or more arrive negative from U32 and are refused here together with zero.
    if (width_ <= 0 || height_ <= 0 || tileWidth_ <= 0 || tileHeight_ <= 0 || csiz < 1 || csiz > 16384)
        throw UngueltigeDaten("JPEG 2000: ungueltige SIZ-Masse.");
    // Three bytes per component follow the 38 fixed ones, so three components need a length of at
    // least 47. This check covers the unchecked reads in the loop below.
    if (lsiz < 38 + 3 * csiz || !Passt(b, a + 38, 3 * std::int64_t{csiz}))
        throw UngueltigeDaten("JPEG 2000: SIZ-Komponentenliste zu kurz.");
    components_.clear();
    for (std::int32_t k = 0; k < csiz; ++k) {
        const auto i = static_cast<std::size_t>(a + 38 + 3 * k);
        // The low seven bits hold the depth minus one and the top bit the sign: 0x07 is 8 bits
        // unsigned, 0x87 is 8 bits signed.
        components_.push_back({(b[i] & 0x7F) + 1, (b[i] & 0x80) != 0, b[i + 1], b[i + 2]});
    }
}

void Jpeg2000Codestream::ParseCod(ByteSicht b, std::int64_t p) {
    if (!Passt(b, p, 12)) throw UngueltigeDaten("JPEG 2000: COD zu kurz.");
    const std::int32_t lcod = Length(b, p);
    if (lcod < 12) throw UngueltigeDaten("JPEG 2000: COD zu kurz.");
    const auto i = static_cast<std::size_t>(p);
    const int scod = b[i + 2];
    Jpeg2000CodingStyle s;
    s.Progression = b[i + 3];
    s.Layers = U16(b, p + 4);
    s.UseMct = (b[i + 6] & 1) != 0;
    s.DecompositionLevels = b[i + 7];
    const int xcb = b[i + 8], ycb = b[i + 9];
    s.CodeBlockStyle = b[i + 10];
    s.Reversible = b[i + 11] == 1;
    s.SopMarkers = (scod & 2) != 0;
    s.EphMarkers = (scod & 4) != 0;
    // The exponents are stored less 2, so 4 means 64 samples and the largest accepted, 8, means
    // 1024.
    if (s.DecompositionLevels > 32 || xcb > 8 || ycb > 8) throw UngueltigeDaten("JPEG 2000: ungueltige COD-Parameter.");
    s.CodeBlockWidth = 1 << (xcb + 2);
    s.CodeBlockHeight = 1 << (ycb + 2);
    s.PrecinctExponents = std::make_shared<const std::vector<std::int32_t>>();
    // One precinct byte per resolution, that is levels + 1 of them behind the 12 fixed bytes: 5
    // levels need a length of at least 18. Without this bit the list stays empty, not null.
    if (scod & 1) {
        if (lcod < 13 + s.DecompositionLevels || !Passt(b, p + 12, s.DecompositionLevels + 1))
            throw UngueltigeDaten("JPEG 2000: COD nennt Precincts, traegt sie aber nicht.");
        std::vector<std::int32_t> pp;
        for (int r = 0; r <= s.DecompositionLevels; ++r) pp.push_back(b[i + 12 + static_cast<std::size_t>(r)]);
        s.PrecinctExponents = std::make_shared<const std::vector<std::int32_t>>(std::move(pp));
    }
    cod_ = std::move(s);
    codGesehen_ = true;
}

std::int64_t Jpeg2000Codestream::ParseTilePart(ByteSicht b, std::int64_t p) {
    if (!Passt(b, p, 9)) throw UngueltigeDaten("JPEG 2000: SOT zu kurz.");
    const std::int32_t lsot = Length(b, p);
    if (lsot < 10) throw UngueltigeDaten("JPEG 2000: SOT zu kurz.");
    const std::int32_t isot = U16(b, p + 2);
    const std::int64_t psot = static_cast<std::uint32_t>(U32(b, p + 4));
    const std::int32_t tpsot = b[static_cast<std::size_t>(p + 8)];
    std::int64_t q = p + lsot;
    std::int64_t d = -1;
    // Other segments of the tile-part header are skipped by their length until SOD, which has no
    // length field; the data starts right behind it.
    while (Rest(b, q) >= 2) {
        const auto i = static_cast<std::size_t>(q);
        if (b[i] != 0xFF) throw UngueltigeDaten("JPEG 2000: Marker im Kachelkopf erwartet bei " + std::to_string(q) + ".");
        if (b[i + 1] == 0x93) {
            d = q + 2;
            break;
        }
        q += 2 + Length(b, q + 2);
    }
    if (d < 0) throw UngueltigeDaten("JPEG 2000: SOD-Marker fehlt.");
    const std::int64_t sotStart = p - 2;
    // Psot counts from the SOT marker's first byte, and 0 means up to the end of the data. With
    // SOT at 100, SOD's data at 114 and Psot 1014, 1000 bytes remain and parsing resumes at 1114.
    // The result is then clamped to what is present, so a truncated last tile-part is kept.
    std::int64_t laenge = psot == 0 ? Rest(b, d) : psot - (d - sotStart);
    if (laenge < 0) laenge = 0;
    if (laenge > Rest(b, d)) laenge = Rest(b, d);
    tileParts_.push_back({isot, tpsot, static_cast<std::int32_t>(d), static_cast<std::int32_t>(laenge)});
    return d + laenge;
}

Jpeg2000Codestream Jpeg2000Codestream::Parse(ByteSicht bytes) {
    std::int64_t start = 0;
    if (IsJp2Signature(bytes)) start = FindCodestreamBox(bytes);
    if (start < 0 || Rest(bytes, start) < 4) throw UngueltigeDaten("JPEG 2000: kein Codestream gefunden.");
    // From here on positions count from the SOC marker, including those stored in tileParts_, not
    // from the start of the file.
    const ByteSicht b = bytes.subspan(static_cast<std::size_t>(start));
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0x4F) throw UngueltigeDaten("JPEG 2000: SOC-Marker (FF4F) fehlt.");
    Jpeg2000Codestream c;
    std::int64_t p = 2;
    // Running out of data ends the walk just as EOC does, so a missing end marker is accepted.
    while (Rest(b, p) >= 2) {
        const auto i = static_cast<std::size_t>(p);
        if (b[i] != 0xFF) throw UngueltigeDaten("JPEG 2000: Marker erwartet bei " + std::to_string(p) + ".");
        const int m = b[i + 1];
        if (m == 0xD9) break;
        if (m == 0x90) {
            p = c.ParseTilePart(b, p + 2);
            continue;
        }
        if (m == 0x51) c.ParseSiz(b, p + 2);
        else if (m == 0x52) c.ParseCod(b, p + 2);
        p += 2 + Length(b, p + 2);
    }
    if (c.components_.empty() || !c.codGesehen_ || c.width_ <= 0 || c.height_ <= 0)
        throw UngueltigeDaten("JPEG 2000: unvollstaendiger Kopf (SIZ/COD fehlt).");
    return c;
}

}  // namespace orvane::bilder::jpeg2000
