/*
 * Decodes a glyph record into absolute coordinates, lets deltas move them and writes the record
 * again. Parse handles simple glyphs and hands composites to ParseComposite; both finish with
 * SetzePhantome, which appends four points behind the PointCount real entries. ApplyDeltas then
 * moves X and Y, and Components and Encode read the moved values. X and Y must keep equal length
 * and order, since entry i of a composite is the offset of component i.
 */
#include "schriften/MutableGlyph.h"

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::schriften {

namespace {

// Flag bits of a component record. Skala, XySkala and ZweiMalZwei announce 2, 4 or 8 transform
// bytes.
constexpr std::uint16_t ArgsWords = 0x0001;
constexpr std::uint16_t ArgsXy = 0x0002;
constexpr std::uint16_t Skala = 0x0008;
constexpr std::uint16_t Weitere = 0x0020;
constexpr std::uint16_t XySkala = 0x0040;
constexpr std::uint16_t ZweiMalZwei = 0x0080;
constexpr std::uint16_t MitAnweisungen = 0x0100;

double F2Dot14(const plattform::BigEndianLeser& l, std::int64_t p) { return l.S16(p) / 16384.0; }

// Collects big-endian output. It keeps only the pointer to the message, which must outlive it.
class Schreiber {
public:
    explicit Schreiber(const char* meldung) : meldung_(meldung) {}
    void U16(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    // Values outside 16 bits would come back as other values: refused.
    void I16(std::int64_t v) {
        if (v < -32768 || v > 32767) throw plattform::UngueltigeDaten(meldung_);
        U16(static_cast<std::uint32_t>(v) & 0xFFFF);
    }
    void Bytes(const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    std::vector<std::uint8_t> bytes;

private:
    const char* meldung_;
};

}  // namespace

// Must run after the real points are in, because Advance() looks for the first two phantoms at
// PointCount and PointCount + 1. With OriginXMin 50, lsb 30 and advance 600 they land at 20 and
// 620.
void MutableGlyph::SetzePhantome(std::int32_t advance, std::int32_t lsb) {
    const std::int32_t links = OriginXMin - lsb;
    for (std::int32_t v : {links, links + advance, 0, 0}) {
        X.push_back(v);
        Y.push_back(0);
    }
}

// PointCount stays 0, so the phantoms start at index 0 and Advance() works here as well.
MutableGlyph MutableGlyph::Empty(std::int32_t advance) {
    MutableGlyph g;
    g.IsEmpty = true;
    g.X = {0, advance, 0, 0};
    g.Y = {0, 0, 0, 0};
    return g;
}

MutableGlyph MutableGlyph::Parse(const plattform::BigEndianLeser& l, std::int64_t o, std::int32_t advance,
                                 std::int32_t lsb) {
    const std::int32_t konturen = l.S16(o);
    if (konturen < 0) return ParseComposite(l, o, advance, lsb);
    MutableGlyph g;
    g.NumberOfContours = konturen;
    // Skips the contour count and the four bounding box values, 10 bytes in all.
    std::int64_t p = o + 10;
    for (std::int32_t k = 0; k < konturen; ++k, p += 2) g.EndPoints.push_back(l.U16(p));
    // The last end point gives the number of points: end points 3 and 7 mean 8 points.
    const std::int32_t n = konturen ? g.EndPoints.back() + 1 : 0;
    g.PointCount = n;
    const auto laenge = l.U16(p);
    const auto anweisungen = l.Bytes(p + 2, laenge);
    g.Instructions.assign(anweisungen.begin(), anweisungen.end());
    p += 2 + laenge;
    std::vector<std::uint8_t> flags;
    flags.reserve(static_cast<std::size_t>(n));
    while (static_cast<std::int32_t>(flags.size()) < n) {
        const std::uint8_t f = l.U8(p++);
        flags.push_back(f);
        // Bit 0x08 means a repeat count follows: flag 0x09 and count 3 describe four points. A
        // count that runs past n is cut off there.
        if (f & 0x08)
            for (int r = l.U8(p++); r > 0 && static_cast<std::int32_t>(flags.size()) < n; --r) flags.push_back(f);
    }
    // Turns stored differences into absolute values. With bit kurz a byte holds the magnitude and
    // gleich means plus; without kurz, gleich means unchanged and its absence a signed 16-bit
    // difference. Bytes 50 (plus) and 20 (minus) followed by an unchanged point give 50, 30, 30.
    auto koordinaten = [&](std::uint8_t kurz, std::uint8_t gleich, std::vector<std::int32_t>& ziel) {
        std::int32_t wert = 0;
        for (const std::uint8_t f : flags) {
            if (f & kurz) {
                const std::int32_t d = l.U8(p++);
                wert += (f & gleich) ? d : -d;
            } else if (!(f & gleich)) {
                wert += l.S16(p);
                p += 2;
            }
            ziel.push_back(wert);
        }
    };
    // Both calls advance the same p, and all x values are stored before the y values, so this
    // order is fixed.
    koordinaten(0x02, 0x10, g.X);
    koordinaten(0x04, 0x20, g.Y);
    for (const std::uint8_t f : flags) g.OnCurve.push_back(f & 0x01);
    g.OriginXMin = n ? *std::min_element(g.X.begin(), g.X.end()) : 0;
    g.SetzePhantome(advance, lsb);
    return g;
}

MutableGlyph MutableGlyph::ParseComposite(const plattform::BigEndianLeser& l, std::int64_t o, std::int32_t advance,
                                          std::int32_t lsb) {
    MutableGlyph g;
    g.IsComposite = true;
    g.NumberOfContours = -1;
    // Composites have no points of their own to measure, so the left edge comes from the record's
    // header.
    g.OriginXMin = l.S16(o + 2);
    std::int64_t p = o + 10;
    std::uint16_t flags = 0;
    // Ends at a record without Weitere. Records take at least 6 bytes, so a chain that never ends
    // runs out of the block and throws.
    do {
        ComponentEntry e;
        flags = l.U16(p);
        e.Flags = flags;
        e.GlyphIndex = l.U16(p + 2);
        p += 4;
        e.ArgsAreWords = flags & ArgsWords;
        e.IsXy = flags & ArgsXy;
        if (e.ArgsAreWords) {
            e.Argument1 = l.S16(p);
            e.Argument2 = l.S16(p + 2);
            p += 4;
        } else {
            e.Argument1 = l.S8(p);
            e.Argument2 = l.S8(p + 1);
            p += 2;
        }
        std::int64_t transform = 0;
        if (flags & Skala) {
            e.A = e.D = F2Dot14(l, p);
            transform = 2;
        } else if (flags & XySkala) {
            e.A = F2Dot14(l, p);
            e.D = F2Dot14(l, p + 2);
            transform = 4;
        } else if (flags & ZweiMalZwei) {
            e.A = F2Dot14(l, p);
            e.B = F2Dot14(l, p + 2);
            e.C = F2Dot14(l, p + 4);
            e.D = F2Dot14(l, p + 6);
            transform = 8;
        }
        // The raw bytes are kept beside the decoded factors, so EncodeComposite can write them
        // back unchanged.
        const auto roh = l.Bytes(p, transform);
        e.Transform.assign(roh.begin(), roh.end());
        p += transform;
        // The arguments double as coordinates so that deltas can move the component. If IsXy is
        // false they are not offsets, and EncodeComposite writes the original arguments instead.
        g.X.push_back(e.Argument1);
        g.Y.push_back(e.Argument2);
        g.ComponentEntries.push_back(std::move(e));
    } while (flags & Weitere);
    // Here flags are those of the last component.
    if (flags & MitAnweisungen) {
        const auto laenge = l.U16(p);
        const auto anweisungen = l.Bytes(p + 2, laenge);
        g.CompositeInstructions.assign(anweisungen.begin(), anweisungen.end());
    }
    g.PointCount = static_cast<std::int32_t>(g.ComponentEntries.size());
    g.SetzePhantome(advance, lsb);
    return g;
}

// Halves round up: 2.5 becomes 3 and -2.5 becomes -2. Entries beyond the end of dx stay as they
// are, and dy must be at least as long as the part of dx that is used.
void MutableGlyph::ApplyDeltas(const std::vector<double>& dx, const std::vector<double>& dy) {
    for (std::size_t i = 0; i < X.size() && i < dx.size(); ++i) {
        X[i] += static_cast<std::int32_t>(std::floor(dx[i] + 0.5));
        Y[i] += static_cast<std::int32_t>(std::floor(dy[i] + 0.5));
    }
}

std::vector<MutableGlyph::Component> MutableGlyph::Components() const {
    std::vector<Component> liste;
    for (std::size_t i = 0; i < ComponentEntries.size(); ++i) {
        const auto& e = ComponentEntries[i];
        liste.push_back({.GlyphIndex = e.GlyphIndex, .A = e.A, .B = e.B, .C = e.C, .D = e.D, .Ex = X[i], .Ey = Y[i],
                         .IsXy = e.IsXy, .ArgsAreWords = e.ArgsAreWords});
    }
    return liste;
}

std::vector<std::uint8_t> MutableGlyph::Encode(const char* meldung) const {
    if (IsComposite) return EncodeComposite(meldung);
    if (IsEmpty || PointCount == 0) return {};
    const auto n = static_cast<std::size_t>(PointCount);
    Schreiber s(meldung);
    s.I16(NumberOfContours);
    // The box covers only the first n entries; the phantoms behind them must not widen it.
    s.I16(*std::min_element(X.begin(), X.begin() + static_cast<std::ptrdiff_t>(n)));
    s.I16(*std::min_element(Y.begin(), Y.begin() + static_cast<std::ptrdiff_t>(n)));
    s.I16(*std::max_element(X.begin(), X.begin() + static_cast<std::ptrdiff_t>(n)));
    s.I16(*std::max_element(Y.begin(), Y.begin() + static_cast<std::ptrdiff_t>(n)));
    for (auto e : EndPoints) s.U16(static_cast<std::uint32_t>(e));
    s.U16(static_cast<std::uint32_t>(Instructions.size()));
    s.Bytes(Instructions);
    // Only the on-curve bit is written. With the short, same and repeat bits clear, every point
    // takes one flag byte and two full 16-bit differences.
    for (std::size_t i = 0; i < n; ++i) s.bytes.push_back(OnCurve[i] ? 0x01 : 0x00);
    for (const auto* achse : {&X, &Y}) {
        std::int64_t vorher = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Differences are stored, so 100, 130, 90 become 100, 30, -10. The range check applies
            // to the difference: two valid coordinates too far apart also throw.
            s.I16(std::int64_t{(*achse)[i]} - vorher);
            vorher = (*achse)[i];
        }
    }
    return std::move(s.bytes);
}

std::vector<std::uint8_t> MutableGlyph::EncodeComposite(const char* meldung) const {
    Schreiber s(meldung);
    s.I16(-1);
    for (auto v : {BoundsXMin, BoundsYMin, BoundsXMax, BoundsYMax}) s.I16(HasBounds ? v : 0);
    for (std::size_t i = 0; i < ComponentEntries.size(); ++i) {
        const auto& e = ComponentEntries[i];
        std::int32_t a1 = e.Argument1, a2 = e.Argument2;
        bool woerter = e.ArgsAreWords;
        if (e.IsXy) {
            a1 = X[i];
            a2 = Y[i];
            // The width is chosen anew from the moved offset: 120 fits a signed byte, but moved by
            // 10 to 130 it needs words.
            woerter = a1 < -128 || a1 > 127 || a2 < -128 || a2 > 127;
        }
        // Only the width bit is adapted; the others, Weitere among them, go out as read, so the
        // components must keep their order.
        s.U16(woerter ? (e.Flags | ArgsWords) : (e.Flags & ~ArgsWords & 0xFFFF));
        s.U16(static_cast<std::uint32_t>(e.GlyphIndex));
        if (woerter) {
            s.I16(a1);
            s.I16(a2);
        } else {
            s.bytes.push_back(static_cast<std::uint8_t>(a1 & 0xFF));
            s.bytes.push_back(static_cast<std::uint8_t>(a2 & 0xFF));
        }
        s.Bytes(e.Transform);
    }
    if (!CompositeInstructions.empty()) {
        s.U16(static_cast<std::uint32_t>(CompositeInstructions.size()));
        s.Bytes(CompositeInstructions);
    }
    return std::move(s.bytes);
}

}  // namespace orvane::schriften
