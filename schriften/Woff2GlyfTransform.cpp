/*
 * Rebuilds glyf and loca from seven streams that are read side by side, each by its own Reader
 * cursor. For each glyph, the contour count decides which of the other streams are consumed, so
 * every read must happen in stream order even when its value seems unimportant: one skipped read
 * shifts all later glyphs. Glyphs are appended to one output buffer, whose size before each glyph
 * becomes that glyph's loca offset. The loca format is chosen at the end, once the total size is
 * known.
 */
#include "schriften/Woff2GlyfTransform.h"

#include <algorithm>
#include <cstring>

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"
#include "schriften/SchriftTabellen.h"

namespace orvane::schriften {

using plattform::UngueltigeDaten;

void Woff2GlyfTransform::Reader::Kurz() { throw UngueltigeDaten("WOFF2: Teilstrom zu kurz."); }
void Woff2GlyfTransform::Reader::Jenseits() { throw UngueltigeDaten("WOFF2: fehlerhafter Aufbau."); }

// Codes 0 to 252 are the value itself; the other three announce more bytes. For example, 255 10
// gives 263, 254 0 gives 506 and 253 1 0 gives 256.
std::uint16_t Woff2GlyfTransform::Reader::Read255() {
    const std::uint8_t code = Byte();
    if (code == 253) {
        // The high byte is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated.
        const std::uint16_t hi = Byte();
        return static_cast<std::uint16_t>((hi << 8) | Byte());
    }
    if (code == 254) return static_cast<std::uint16_t>(Byte() + 506);
    if (code == 255) return static_cast<std::uint16_t>(Byte() + 253);
    return code;
}

namespace {

class Ausgabe {
public:
    std::vector<std::uint8_t> b;
    void U16(std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    }
    void Bytes(std::span<const std::uint8_t> s) { b.insert(b.end(), s.begin(), s.end()); }
};

// Bits count from the most significant one: i = 10 tests mask 0x20 of byte 1.
bool Bit(std::span<const std::uint8_t> bitmap, std::uint32_t i) { return (bitmap[i / 8] & (0x80 >> (i % 8))) != 0; }

}  // namespace

Woff2GlyfTransform::Ergebnis Woff2GlyfTransform::Rebuild(std::span<const std::uint8_t> t) {
    const plattform::BigEndianLeser kopf(t, "WOFF2: fehlerhafter Aufbau.");
    const std::uint32_t optionFlags = kopf.U16(2);
    const std::uint32_t numGlyphs = kopf.U16(4);
    const std::int32_t indexFormat = kopf.U16(6);
    std::uint64_t groessen[7];
    for (int k = 0; k < 7; ++k) groessen[k] = kopf.U32(8 + 4 * k);
    // The sum is kept in 64 bits, so seven 32-bit sizes cannot wrap it. A size that reaches beyond
    // the table is not refused here but by the first read that crosses the table's end.
    std::uint64_t start = 36;
    Reader stroeme[7];
    for (int k = 0; k < 7; ++k) {
        stroeme[k] = Reader(t, start, groessen[k]);
        start += groessen[k];
    }
    Reader& nContour = stroeme[0];
    Reader& nPoints = stroeme[1];
    Reader& flags = stroeme[2];
    Reader& glyph = stroeme[3];
    Reader& composite = stroeme[4];
    Reader& bbox = stroeme[5];
    Reader& instructions = stroeme[6];

    // One bit per glyph, rounded up to whole 32-bit words: 32 glyphs take 4 bytes, 33 take 8.
    // Reading it first leaves the bbox cursor on the first explicit box.
    const std::uint64_t bboxBitmapLaenge = 4 * ((std::uint64_t{numGlyphs} + 31) / 32);
    const auto bboxBitmap = bbox.Bytes(bboxBitmapLaenge);
    std::span<const std::uint8_t> overlap;
    // By now start is the end of the seventh stream. This bitmap is padded to bytes only, so 33
    // glyphs take 5.
    if (optionFlags & 1) overlap = kopf.Bytes(static_cast<std::int64_t>(start), (numGlyphs + 7) / 8);

    Ausgabe aus;
    aus.b.reserve(t.size() * 2);
    // The extra last entry marks the end of the last glyph; a glyph's length is the difference
    // between two neighbours. A glyph with zero contours writes nothing and so gets two equal
    // offsets.
    std::vector<std::uint32_t> loca(numGlyphs + 1);
    std::vector<std::uint16_t> endPunkte;
    // 64 bits: hostile deltas may sum past 32 bits; the output keeps the low 16 bits of each delta.
    std::vector<std::int64_t> xs, ys;
    std::vector<std::uint8_t> punktFlags;

    for (std::uint32_t i = 0; i < numGlyphs; ++i) {
        loca[i] = static_cast<std::uint32_t>(aus.b.size());
        const std::int16_t konturen = nContour.S16();
        if (konturen > 0) {
            endPunkte.clear();
            std::uint32_t punkte = 0;
            for (int c = 0; c < konturen; ++c) {
                // At most 32767 contours of 65535 points each fit in 32 bits. The end points are
                // running indices: contours of 4 and 3 points give 3 and 6.
                punkte += nPoints.Read255();
                endPunkte.push_back(static_cast<std::uint16_t>(punkte - 1));
            }
            // One flag byte per point: a count the flag stream cannot hold is refused before allocating.
            if (punkte > flags.Rest()) flags.Bytes(punkte);
            xs.resize(punkte);
            ys.resize(punkte);
            punktFlags.resize(punkte);
            std::int64_t x = 0, y = 0;
            for (std::uint32_t p = 0; p < punkte; ++p) {
                const std::uint8_t f = flags.Byte();
                const Woff2Triplet& tr = Woff2Triplets[f & 0x7F];
                // ByteCount includes the flag byte already taken, hence the minus one.
                const auto daten = glyph.Bytes(tr.ByteCount - 1u);
                std::uint32_t v = 0;
                for (std::uint8_t d : daten) v = (v << 8) | d;
                // The data bytes form one big-endian number with y in the low bits and x above it.
                // With 4 bits each, 0x53 gives wx = 5 and wy = 3, before the entry's offsets and
                // signs apply.
                const std::int32_t wy = static_cast<std::int32_t>(v & ((1u << tr.YBits) - 1));
                const std::int32_t wx = static_cast<std::int32_t>((v >> tr.YBits) & ((1u << tr.XBits) - 1));
                x += tr.XSign * (wx + tr.DeltaX);
                y += tr.YSign * (wy + tr.DeltaY);
                xs[p] = x;
                ys[p] = y;
                // Bit 7 clear means on the curve, which is bit 0 in the output. The short, same
                // and repeat bits stay clear, so a glyf parser expects one flag per point and
                // 16-bit deltas, as written below.
                punktFlags[p] = (f & 0x80) ? 0 : 1;
            }
            // The length sits in the glyph stream right behind the points, the instructions
            // themselves in their own stream.
            const std::uint16_t instrLaenge = glyph.Read255();
            const auto instr = instructions.Bytes(instrLaenge);
            std::int64_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
            if (Bit(bboxBitmap, i)) {
                xMin = bbox.S16();
                yMin = bbox.S16();
                xMax = bbox.S16();
                yMax = bbox.S16();
            } else if (punkte > 0) {
                // Without an explicit box, it is the extent of all points, off-curve control
                // points included.
                xMin = xMax = xs[0];
                yMin = yMax = ys[0];
                for (std::uint32_t p = 1; p < punkte; ++p) {
                    xMin = std::min(xMin, xs[p]);
                    xMax = std::max(xMax, xs[p]);
                    yMin = std::min(yMin, ys[p]);
                    yMax = std::max(yMax, ys[p]);
                }
            }
            // In glyf, the overlap mark is a bit of the first point's flag.
            if (!overlap.empty() && Bit(overlap, i) && punkte > 0) punktFlags[0] |= 0x40;
            const std::size_t alt = aus.b.size();
            // Ten header bytes, two per contour end, two for the instruction length, then five per
            // point (flag, x, y): one contour of 4 points without instructions takes 34. The
            // writes through z are unchecked, so this sum must match them exactly, and z is taken
            // only after the resize, which may move the buffer.
            aus.b.resize(alt + 10 + 2 * endPunkte.size() + 2 + instr.size() + 5 * std::size_t{punkte});
            std::uint8_t* z = aus.b.data() + alt;
            auto u16 = [&z](std::uint32_t v) {
                plattform::SchreibeU16(z, v);
                z += 2;
            };
            u16(static_cast<std::uint16_t>(konturen));
            u16(static_cast<std::uint16_t>(xMin));
            u16(static_cast<std::uint16_t>(yMin));
            u16(static_cast<std::uint16_t>(xMax));
            u16(static_cast<std::uint16_t>(yMax));
            for (auto e : endPunkte) u16(e);
            u16(instrLaenge);
            if (!instr.empty()) std::memcpy(z, instr.data(), instr.size());
            z += instr.size();
            if (punkte != 0) std::memcpy(z, punktFlags.data(), punkte);
            z += punkte;
            std::int64_t vorher = 0;
            for (std::uint32_t p = 0; p < punkte; ++p) {
                u16(static_cast<std::uint16_t>(xs[p] - vorher));
                vorher = xs[p];
            }
            vorher = 0;
            // All x deltas precede all y deltas, so y needs a second pass starting from 0 again.
            for (std::uint32_t p = 0; p < punkte; ++p) {
                u16(static_cast<std::uint16_t>(ys[p] - vorher));
                vorher = ys[p];
            }
        } else if (konturen < 0) {
            // Any negative count is written as -1. The four box values come straight from the bbox
            // stream.
            aus.U16(0xFFFF);
            for (int k = 0; k < 4; ++k) aus.U16(static_cast<std::uint16_t>(bbox.S16()));
            bool instruktionen = false;
            std::uint32_t f = 0;
            do {
                const auto kopfBytes = composite.Bytes(4);
                f = (std::uint32_t{kopfBytes[0]} << 8) | kopfBytes[1];
                aus.Bytes(kopfBytes);
                // The arguments take 4 bytes as words or 2 as bytes, followed by one scale (2),
                // separate x and y scales (4) or a 2x2 matrix (8). Flags 0x0009 therefore give n =
                // 6.
                std::uint64_t n = (f & 0x0001) ? 4 : 2;
                if (f & 0x0008) n += 2;
                else if (f & 0x0040) n += 4;
                else if (f & 0x0080) n += 8;
                aus.Bytes(composite.Bytes(n));
                if (f & 0x0100) instruktionen = true;
            } while (f & 0x0020);
            // One component with the instruction flag is enough; length and bytes follow once,
            // after the last component.
            if (instruktionen) {
                const std::uint16_t n = glyph.Read255();
                aus.U16(n);
                aus.Bytes(instructions.Bytes(n));
            }
        }
        // Even glyph lengths let the short loca format store offset / 2 without loss.
        if (aus.b.size() & 1) aus.b.push_back(0);
    }
    loca[numGlyphs] = static_cast<std::uint32_t>(aus.b.size());

    Ergebnis e;
    // Short entries reach 0xFFFF * 2 = 0x1FFFE, so an output of 0x20000 bytes or more switches to
    // the long format. The result can thus differ from the header's indexFormat.
    e.IndexFormat = (indexFormat == 0 && aus.b.size() >= 0x20000) ? 1 : indexFormat;
    if (e.IndexFormat != 0) {
        e.Loca.resize(4 * loca.size());
        for (std::size_t k = 0; k < loca.size(); ++k) plattform::SchreibeU32(e.Loca.data() + 4 * k, loca[k]);
    } else {
        e.Loca.resize(2 * loca.size());
        for (std::size_t k = 0; k < loca.size(); ++k) plattform::SchreibeU16(e.Loca.data() + 2 * k, loca[k] / 2);
    }
    e.Glyf = std::move(aus.b);
    return e;
}

}  // namespace orvane::schriften
