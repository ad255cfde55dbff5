/*
 * Supplies the font tests with two independent views of a glyph to compare, and with raw fonts to
 * feed the parser. A sink records what a reader draws as an Umriss, FreeTypeSchrift fills the same
 * type from FreeType, and GleicheUmrisse normalises both and says in words where they differ.
 * Abgetastet derives a box from the recorded points alone. For unusual or damaged input,
 * KleineSchrift wraps hand-made tables in a loadable sfnt, and CffBauer lays out a CFF table,
 * computes its offsets and passes it on to KleineSchrift.
 */
#pragma once

// Shared pieces of the font tests: system fonts by their Debian location, an outline recorder,
// FreeType's unscaled outlines for comparison, and builders for small synthetic fonts.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "plattform/Datei.h"
#include "schriften/IQuadraticGlyphOutlineSink.h"
#include "schriften/SfntWriter.h"

namespace orvane::schriften::test {

inline const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline const std::filesystem::path kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
inline const std::filesystem::path kAwesome = "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont";

inline std::vector<std::uint8_t> Lies(const std::filesystem::path& p) { return plattform::Datei::LiesBytes(p); }

// One segment of a contour: 'L' line, 'Q' quadratic, 'C' cubic; the last point is the end.
struct Segment {
    char Art;
    // x and y alternate: 2 numbers for 'L', 4 for 'Q', 6 for 'C'. The start is not stored: it is
    // the end of the segment before or, for the first segment, the contour's X0, Y0.
    std::vector<double> P;
};
struct Kontur {
    double X0 = 0, Y0 = 0;
    std::vector<Segment> Segmente;
};
using Umriss = std::vector<Kontur>;

class Aufzeichner : public IQuadraticGlyphOutlineSink {
public:
    explicit Aufzeichner(bool quadratisch = true) : quadratisch_(quadratisch) {}
    Umriss U;
    void MoveTo(double x, double y) override { U.push_back({x, y, {}}); }
    void LineTo(double x, double y) override { Add({'L', {x, y}}); }
    void QuadTo(double x1, double y1, double x, double y) override { Add({'Q', {x1, y1, x, y}}); }
    void CubicTo(double a, double b, double c, double d, double x, double y) override { Add({'C', {a, b, c, d, x, y}}); }

private:
    void Add(Segment s) {
        // A segment that arrives before the first MoveTo has no contour to join and is dropped;
        // back() on an empty vector would be undefined.
        if (!U.empty()) U.back().Segmente.push_back(std::move(s));
    }
    bool quadratisch_;
};

// A sink that only knows cubic segments.
class KubischerAufzeichner : public IGlyphOutlineSink {
public:
    // Holds the recording; read Innen.U after drawing. The overrides below pass on lines and
    // cubics only, so they never put a 'Q' into it.
    Aufzeichner Innen{false};
    void MoveTo(double x, double y) override { Innen.MoveTo(x, y); }
    void LineTo(double x, double y) override { Innen.LineTo(x, y); }
    void CubicTo(double a, double b, double c, double d, double x, double y) override { Innen.CubicTo(a, b, c, d, x, y); }
};

// Closes every contour explicitly and drops zero-length lines and empty contours, so that two
// outlines that draw the same shape compare equal.
inline Umriss Normalisiert(Umriss u) {
    Umriss aus;
    for (auto& k : u) {
        double x = k.X0, y = k.Y0;
        Kontur n{k.X0, k.Y0, {}};
        auto line = [&](double ex, double ey) {
            // A line survives only if it moves more than 0.51 units in x or y: from (10, 0), a
            // line to (10.5, 0) is dropped and one to (11, 0) is kept. The position moves on in
            // both cases, so the next segment is measured from the true end.
            if (std::abs(ex - x) > 0.51 || std::abs(ey - y) > 0.51) n.Segmente.push_back({'L', {ex, ey}});
            x = ex;
            y = ey;
        };
        for (auto& s : k.Segmente) {
            // The end is the last pair of P whatever the kind of segment, so P must hold at least
            // two numbers.
            const double ex = s.P[s.P.size() - 2], ey = s.P.back();
            if (s.Art == 'L') {
                line(ex, ey);
            } else {
                // Curves stay even when they end where they began, since such a curve can still
                // enclose an area.
                n.Segmente.push_back(s);
                x = ex;
                y = ey;
            }
        }
        // Adds the closing line if the contour stops short of its start. A square drawn with three
        // lines and one drawn with four both come out with four 'L' segments.
        line(k.X0, k.Y0);
        if (!n.Segmente.empty()) aus.push_back(std::move(n));
    }
    return aus;
}

inline std::string Text(const Umriss& u) {
    std::string t;
    for (const auto& k : u) {
        t += "M " + std::to_string(k.X0) + " " + std::to_string(k.Y0) + "\n";
        for (const auto& s : k.Segmente) {
            t += std::string(1, s.Art);
            for (double v : s.P) t += " " + std::to_string(v);
            t += "\n";
        }
    }
    return t;
}

// Extremes of an outline, its curves sampled finely: an independent check of exact boxes.
inline std::array<double, 4> Abgetastet(const Umriss& u) {
    // Order is xMin, yMin, xMax, yMax. The reversed start values give way to the first point; an
    // outline without contours returns them unchanged.
    std::array<double, 4> b = {1e300, 1e300, -1e300, -1e300};
    auto nimm = [&](double x, double y) {
        b[0] = std::min(b[0], x), b[1] = std::min(b[1], y), b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
    };
    for (const auto& k : u) {
        double x = k.X0, y = k.Y0;
        nimm(x, y);
        for (const auto& s : k.Segmente) {
            const auto& p = s.P;
            for (int i = 1; i <= 64; ++i) {
                // t = 0 is left out because that point was already taken as the start or as the
                // previous end. Samples lie on the curve, so the box ignores control points: from
                // (0, 0) over (50, 100) to (100, 0) the top is 50, met at i = 32. Between samples
                // an extreme can be missed by a little, so compare with a tolerance.
                const double t = i / 64.0, m = 1 - t;
                if (s.Art == 'L') nimm(p[0], p[1]);
                else if (s.Art == 'Q') nimm(m * m * x + 2 * m * t * p[0] + t * t * p[2], m * m * y + 2 * m * t * p[1] + t * t * p[3]);
                else nimm(m * m * m * x + 3 * m * m * t * p[0] + 3 * m * t * t * p[2] + t * t * t * p[4],
                          m * m * m * y + 3 * m * m * t * p[1] + 3 * m * t * t * p[3] + t * t * t * p[5]);
            }
            x = p[p.size() - 2];
            y = p.back();
        }
    }
    return b;
}

inline bool GleicheSegmente(const Segment& a, const Segment& b, double tol) {
    // The sizes must agree before the loop indexes both vectors with the same i. The tolerance
    // applies to each coordinate separately and includes its limit.
    if (a.Art != b.Art || a.P.size() != b.P.size()) return false;
    for (std::size_t i = 0; i < a.P.size(); ++i)
        if (std::abs(a.P[i] - b.P[i]) > tol) return false;
    return true;
}

// Equal when every contour holds the same segments in the same cyclic order, whatever its start.
inline bool GleicheUmrisse(const Umriss& a0, const Umriss& b0, double tol, std::string& warum) {
    const Umriss a = Normalisiert(a0), b = Normalisiert(b0);
    if (a.size() != b.size()) {
        warum = "Konturen " + std::to_string(a.size()) + " gegen " + std::to_string(b.size());
        return false;
    }
    // Contours are paired by index, so their order matters; only the starting segment within a
    // contour is free. A contour drawn in the opposite direction does not match.
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto& sa = a[k].Segmente;
        const auto& sb = b[k].Segmente;
        if (sa.size() != sb.size()) {
            warum = "Kontur " + std::to_string(k) + ": Segmente " + std::to_string(sa.size()) + " gegen " +
                    std::to_string(sb.size());
            return false;
        }
        bool passt = false;
        // r turns contour a against b: with four segments and r = 1, segments 1, 2, 3, 0 of a meet
        // 0, 1, 2, 3 of b. Normalisiert leaves no empty contour, so at least one rotation is
        // tried.
        for (std::size_t r = 0; r < sa.size() && !passt; ++r) {
            passt = true;
            for (std::size_t i = 0; i < sa.size() && passt; ++i) passt = GleicheSegmente(sa[(i + r) % sa.size()], sb[i], tol);
        }
        if (!passt) {
            warum = "Kontur " + std::to_string(k) + " weicht ab";
            return false;
        }
    }
    return true;
}

class FreeTypeSchrift {
public:
    FreeTypeSchrift(const std::filesystem::path& pfad, int index = 0) {
        // A failed expectation is reported but does not stop the constructor; the handle then
        // keeps whatever FreeType left in it.
        EXPECT_EQ(FT_Init_FreeType(&lib_), 0);
        EXPECT_EQ(FT_New_Face(lib_, pfad.c_str(), index, &face_), 0);
    }
    ~FreeTypeSchrift() {
        // The face belongs to the library, and FT_Done_FreeType also releases the faces still
        // open, so the face has to go first.
        FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    FT_Face Face() const { return face_; }

    // FreeType's unscaled, unhinted outline; false when it cannot load the glyph.
    bool Umriss(int glyph, test::Umriss& u, FT_BBox* box = nullptr) {
        // Inside this class the name Umriss means the method, hence test::Umriss for the type.
        // After a failed load u is empty, and box is written only on success.
        u.clear();
        // Without scaling the points stay in font units and can be compared directly with
        // coordinates read from the tables.
        if (FT_Load_Glyph(face_, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return false;
        // The zeroed struct matters: it also carries shift and delta, which FreeType applies to
        // every point it passes on.
        FT_Outline_Funcs f{};
        // Lambdas without captures convert to the C function pointers needed here; the outline
        // travels through the void pointer. Returning 0 lets the decomposition continue.
        f.move_to = [](const FT_Vector* p, void* z) {
            static_cast<test::Umriss*>(z)->push_back({double(p->x), double(p->y), {}});
            return 0;
        };
        f.line_to = [](const FT_Vector* p, void* z) {
            // back() is valid because FreeType opens each contour with move_to before it reports
            // any segment.
            static_cast<test::Umriss*>(z)->back().Segmente.push_back({'L', {double(p->x), double(p->y)}});
            return 0;
        };
        f.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* z) {
            static_cast<test::Umriss*>(z)->back().Segmente.push_back(
                {'Q', {double(c->x), double(c->y), double(p->x), double(p->y)}});
            return 0;
        };
        f.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* z) {
            static_cast<test::Umriss*>(z)->back().Segmente.push_back(
                {'C', {double(c1->x), double(c1->y), double(c2->x), double(c2->y), double(p->x), double(p->y)}});
            return 0;
        };
        if (FT_Outline_Decompose(&face_->glyph->outline, &f, &u) != 0) return false;
        // This is the exact box of the curves, not the box around their control points.
        if (box) FT_Outline_Get_BBox(&face_->glyph->outline, box);
        return true;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

// A minimal sfnt around the given tables, with head, hhea and maxp filled in for glyphCount.
inline std::vector<std::uint8_t> KleineSchrift(std::vector<SfntWriter::Tabelle> tabellen, int glyphCount,
                                               std::uint32_t version = 0x00010000) {
    // Everything not set below stays 0, including indexToLocFormat in head, which selects short
    // loca offsets. unitsPerEm is at head + 18, numberOfHMetrics at hhea + 34 and numGlyphs at
    // maxp + 4; the last is a 16-bit field, so glyphCount must fit into it.
    std::vector<std::uint8_t> head(54, 0), hhea(36, 0), maxp(6, 0);
    plattform::SchreibeU16(head.data() + 18, 1000);
    plattform::SchreibeU16(hhea.data() + 34, 1);
    plattform::SchreibeU16(maxp.data() + 4, static_cast<std::uint32_t>(glyphCount));
    // The three tables are added to those of the caller, who therefore should not pass one of the
    // same name.
    tabellen.emplace_back("head", head);
    tabellen.emplace_back("hhea", hhea);
    tabellen.emplace_back("maxp", maxp);
    return SfntWriter::Write(version, tabellen);
}

// Builds a 'CFF ' table with the given charstrings, global and local subroutines (offSize 4
// everywhere, or `offSize` for the CharStrings INDEX to build a broken one).
class CffBauer {
public:
    // The number of CharStrings also becomes the glyph count in Schrift, so maxp and the table
    // agree.
    std::vector<std::vector<std::uint8_t>> CharStrings, Globale, Lokale;
    int CharStringsOffSize = 4;

    static void Index(std::vector<std::uint8_t>& aus, const std::vector<std::vector<std::uint8_t>>& eintraege, int offSize = 4) {
        aus.push_back(static_cast<std::uint8_t>(eintraege.size() >> 8));
        aus.push_back(static_cast<std::uint8_t>(eintraege.size()));
        // An empty INDEX consists of its two count bytes alone, with no offset size and no
        // offsets.
        if (eintraege.empty()) return;
        aus.push_back(static_cast<std::uint8_t>(offSize));
        // Offsets count from the byte before the data, so the first is 1. There is one more offset
        // than entries: entries of 3 and 0 bytes give 1, 4, 4.
        std::uint32_t off = 1;
        auto schreibe = [&](std::uint32_t v) {
            // Offset sizes above 4 get leading zero bytes, because shifting a 32-bit value by 32
            // or more is undefined.
            for (int k = offSize - 1; k >= 0; --k) aus.push_back(static_cast<std::uint8_t>(k >= 4 ? 0 : v >> (8 * k)));
        };
        schreibe(off);
        for (const auto& e : eintraege) schreibe(off += static_cast<std::uint32_t>(e.size()));
        for (const auto& e : eintraege) aus.insert(aus.end(), e.begin(), e.end());
    }
    // Takes five bytes for any value, even a small one. Baue relies on this to know the length of
    // the Top DICT before it knows the offsets inside.
    static void Zahl29(std::vector<std::uint8_t>& d, std::int32_t v) {
        d.push_back(29);
        for (int k = 3; k >= 0; --k) d.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }

    std::vector<std::uint8_t> Baue() const {
        // Layout: header, Name, Top DICT, String, Global Subrs, CharStrings, Private, Local Subrs.
        std::vector<std::uint8_t> kopf = {1, 0, 4, 4};
        std::vector<std::uint8_t> namen;
        Index(namen, {{'T'}});
        std::vector<std::uint8_t> strings, globale;
        Index(strings, {});
        Index(globale, Globale);
        std::vector<std::uint8_t> cs;
        Index(cs, CharStrings, CharStringsOffSize);
        std::vector<std::uint8_t> lokale;
        Index(lokale, Lokale);
        std::vector<std::uint8_t> privat;
        Zahl29(privat, 6);
        privat.push_back(19);  // Subrs right after the Private DICT (6 bytes long)
        // The Top DICT has a fixed length (3 × 5 + 3 operator bytes = 18), so offsets are known.
        const std::size_t topIndexLaenge = 2 + 1 + 8 + 18;
        // With no global subroutines this is 4 + 12 + 29 + 2 + 2 = 49. The sum has to follow the
        // order in which the parts are joined at the end.
        const std::size_t csOffset = kopf.size() + namen.size() + topIndexLaenge + strings.size() + globale.size();
        const std::size_t privOffset = csOffset + cs.size();
        std::vector<std::uint8_t> top;
        Zahl29(top, static_cast<std::int32_t>(csOffset));
        top.push_back(17);
        // The Private operator takes the size first and the offset second.
        Zahl29(top, static_cast<std::int32_t>(privat.size()));
        Zahl29(top, static_cast<std::int32_t>(privOffset));
        top.push_back(18);
        top.push_back(13);  // UniqueID without operands: harmless padding to 18 bytes
        std::vector<std::uint8_t> topIndex;
        Index(topIndex, {top});
        // If the Top DICT changed its length, both offsets stored in it would point to the wrong
        // place; this reports it.
        EXPECT_EQ(topIndex.size(), topIndexLaenge);
        std::vector<std::uint8_t> aus = kopf;
        // lokale must come directly after privat, since the Subrs offset of 6 counts from the
        // start of the Private DICT.
        for (const auto* t : {&namen, &topIndex, &strings, &globale, &cs, &privat, &lokale}) aus.insert(aus.end(), t->begin(), t->end());
        return aus;
    }
    std::vector<std::uint8_t> Schrift() const {
        return KleineSchrift({{"CFF ", Baue()}}, static_cast<int>(CharStrings.size()), 0x4F54544F);
    }
};

}  // namespace orvane::schriften::test
