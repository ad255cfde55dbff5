/*
 * Gives the outline or the bounding box of one glyph, from CFF or from glyf data. Create settles
 * the source; with cff_ set, InterpretGlyph fills a collector that tracks the extremes. On the
 * glyf side Umriss starts FeedGlyf, which descends through composites with the placements from
 * ResolveComponents and ends in FeedSimpleGlyf. That walk shares one Budget per call, which counts
 * the work and owns the buffers that the next decode overwrites. Glyf boxes come from the stored
 * glyph header instead and need no outline.
 */
#include "schriften/GlyphBoundsReader.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/GlyphBoundsReaderIntern.h"

namespace orvane::schriften {

using plattform::BigEndianLeser;
using plattform::UngueltigeDaten;

namespace {
// Composites can refer to themselves; this depth ends the recursion of the phantom point, outline
// and point walks alike.
constexpr int kTiefe = 10;
}

GlyphBoundsReader GlyphBoundsReader::Create(TrueTypeFont::Zeiger font) {
    if (!font) throw plattform::ArgumentFehler("Das Argument darf nicht fehlen: font");
    if (font->HasCffOutlines()) {
        try {
            return CreateCff(font);
        } catch (const UngueltigeDaten&) {
        }
    }
    GlyphBoundsReader r;
    r.font_ = std::move(font);
    return r;
}

bool GlyphBoundsReader::TryGetOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const {
    return Umriss(glyph, sink, dynamic_cast<IQuadraticGlyphOutlineSink*>(&sink) != nullptr);
}

bool GlyphBoundsReader::TryGetOutline(std::int32_t glyph, IQuadraticGlyphOutlineSink& sink) const {
    return Umriss(glyph, sink, true);
}

// quadratisch may be true only if the sink really is an IQuadraticGlyphOutlineSink, because
// FeedSimpleGlyf casts it without a check.
bool GlyphBoundsReader::Umriss(std::int32_t glyph, IGlyphOutlineSink& sink, bool quadratisch) const {
    if (glyph < 0 || glyph >= font_->GlyphCount) return false;
    if (cff_) {
        Sammler s;
        s.sink = &sink;
        return InterpretGlyph(glyph, s) && s.hatPunkte;
    }
    // The depth limit alone would not bound the work: ten components on each of ten levels already
    // make 10^10 glyphs.
    Budget budget;
    bool gefunden = false;
    Transform t;
    // The hmtx shift goes into the root transform once, so it moves a composite as a whole and its
    // components get none of their own.
    t.Dx = Verschiebung(GlyphBytes(glyph, gefunden), glyph);
    try {
        return FeedGlyf(glyph, sink, quadratisch, 0, t, budget);
    } catch (const Budget::Erschoepft&) {
        // Contours sent before the budget ran out stay in the sink, so a caller has to discard
        // them on false.
        return false;
    }
}

bool GlyphBoundsReader::TryGetBounds(std::int32_t glyph, GlyphBox& box) const {
    box = {};
    if (glyph < 0 || glyph >= font_->GlyphCount) return false;
    if (!cff_) return TryGetGlyfBounds(glyph, box);
    double x0, y0, x1, y1;
    if (!TryGetCffExactBounds(glyph, x0, y0, x1, y1)) return false;
    // Round half to even, as the default rounding mode does.
    box = {static_cast<std::int32_t>(std::nearbyint(x0)), static_cast<std::int32_t>(std::nearbyint(y0)),
           static_cast<std::int32_t>(std::nearbyint(x1)), static_cast<std::int32_t>(std::nearbyint(y1))};
    return true;
}

bool GlyphBoundsReader::TryGetCffExactBounds(std::int32_t glyph, double& xMin, double& yMin, double& xMax,
                                             double& yMax) const {
    xMin = yMin = xMax = yMax = 0;
    if (!cff_ || glyph < 0) return false;
    Sammler s;
    if (!InterpretGlyph(glyph, s) || !s.hatPunkte) return false;
    xMin = s.minX;
    yMin = s.minY;
    xMax = s.maxX;
    yMax = s.maxY;
    return true;
}

std::span<const std::uint8_t> GlyphBoundsReader::GlyphBytes(std::int32_t glyph, bool& gefunden) const {
    std::int32_t offset = 0, length = 0;
    gefunden = font_->TryGlyphLocation(glyph, offset, length);
    if (!gefunden) return {};
    return font_->Data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

bool GlyphBoundsReader::TryGetGlyfBounds(std::int32_t glyph, GlyphBox& box) const {
    bool gefunden = false;
    const auto g = GlyphBytes(glyph, gefunden);
    if (!gefunden || g.size() <= 9) return false;
    const BigEndianLeser r(g, "");
    const std::int32_t dx = Verschiebung(g, glyph);
    box = {r.S16(2) + dx, r.S16(4), r.S16(6) + dx, r.S16(8)};
    return true;
}

// A glyf glyph stands where 'hmtx' puts it: its left phantom point is the origin (OpenType 'glyf',
// phantom points), so a glyph whose left side bearing differs from its stored xMin moves by the
// difference. A composite with a component flagged USE_MY_METRICS (0x0200) takes that
// component's phantom point instead (the last such component counts). Without a bearing the
// coordinates stay as stored.
std::int32_t GlyphBoundsReader::Verschiebung(std::span<const std::uint8_t> glyph, std::int32_t id) const {
    // With xMin 50 and bearing 30 the phantom point is at 20, so the glyph moves by -20 and its
    // left edge lands on 30.
    return -Phantompunkt(glyph, id, 0);
}

// Returns the x of the left phantom point, xMin minus the bearing. In a composite the last flagged
// component answers recursively; at the depth limit, or with none flagged, the glyph's own value
// counts. A missing bearing or an incomplete header gives 0, so no shift.
std::int32_t GlyphBoundsReader::Phantompunkt(std::span<const std::uint8_t> g, std::int32_t id, int depth) const {
    if (g.size() <= 9) return 0;
    const auto lsb = font_->LeftSideBearing(id);
    if (!lsb) return 0;
    const std::int32_t eigener = static_cast<std::int16_t>((g[2] << 8) | g[3]) - *lsb;
    if ((g[0] & 0x80) == 0 || depth >= kTiefe) return eigener;
    std::int32_t massgeblich = -1;
    for (std::size_t q = 10; q + 4 <= g.size();) {
        const std::int32_t flags = (g[q] << 8) | g[q + 1];
        const std::size_t laenge = 4 + ((flags & 0x01) ? 4 : 2) +
                                   ((flags & 0x08) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
        if (q + laenge > g.size()) break;
        if (flags & 0x200) massgeblich = (g[q + 2] << 8) | g[q + 3];
        if ((flags & 0x20) == 0) break;
        q += laenge;
    }
    if (massgeblich < 0) return eigener;
    bool gefunden = false;
    return Phantompunkt(GlyphBytes(massgeblich, gefunden), massgeblich, depth + 1);
}

bool GlyphBoundsReader::FeedGlyf(std::int32_t glyph, IGlyphOutlineSink& sink, bool quadratisch, int depth,
                                 const Transform& t, Budget& budget) const {
    if (depth > kTiefe || glyph < 0) return false;
    bool gefunden = false;
    const auto g = GlyphBytes(glyph, gefunden);
    if (!gefunden || g.size() <= 9) return false;
    if ((g[0] & 0x80) == 0) return FeedSimpleGlyf(g, sink, quadratisch, t, budget);
    bool irgendeine = false;
    for (const Platzierung& k : ResolveComponents(g, depth, budget)) {
        Transform c;
        // Combines both transforms, the component's own first, then t: with t scaling by 2 and
        // shifting by 10, a component offset of 5 ends at 2 * 5 + 10 = 20.
        c.M11 = t.M11 * k.XScale + t.M21 * k.Scale01;
        c.M12 = t.M12 * k.XScale + t.M22 * k.Scale01;
        c.M21 = t.M11 * k.Scale10 + t.M21 * k.YScale;
        c.M22 = t.M12 * k.Scale10 + t.M22 * k.YScale;
        c.Dx = t.M11 * k.Dx + t.M21 * k.Dy + t.Dx;
        c.Dy = t.M12 * k.Dx + t.M22 * k.Dy + t.Dy;
        // The |= does not short-circuit, so components after the first drawn one are still fed,
        // and one that gives false does not stop the rest.
        irgendeine |= FeedGlyf(k.Glyph, sink, quadratisch, depth + 1, c, budget);
    }
    return irgendeine;
}

// Decodes a simple glyph into the budget's buffers; callers must use or copy the points before the
// next decode. g must hold at least ten bytes, which both call paths check first. After false the
// buffers may be partly filled.
bool GlyphBoundsReader::TryDecodeSimple(std::span<const std::uint8_t> g, Budget& budget) const {
    auto& ends = budget.ends;
    auto& flags = budget.flags;
    // Reads stay within the glyph's own bytes; any read past them gives false.
    const std::size_t n = g.size();
    const std::size_t konturen = (std::size_t{g[0]} << 8) | g[1];
    if (konturen == 0) return false;
    std::size_t p = 10;
    if (n < p + 2 * konturen + 2) return false;
    ends.resize(konturen);
    for (std::size_t c = 0; c < konturen; ++c, p += 2) ends[c] = static_cast<std::uint16_t>((g[p] << 8) | g[p + 1]);
    const std::size_t punkte = std::size_t{ends[konturen - 1]} + 1;
    // The cap also keeps the coordinate sums within 32 bits: 20000 steps of at most 32768 reach
    // 655360000.
    if (punkte < 1 || punkte > 20000) return false;
    budget.Verbrauche(static_cast<std::int64_t>(punkte));
    const std::size_t instr = (std::size_t{g[p]} << 8) | g[p + 1];
    p += 2 + instr;
    flags.resize(punkte);
    for (std::size_t i = 0; i < punkte;) {
        if (p >= n) return false;
        const std::uint8_t f = g[p++];
        flags[i++] = f;
        if (f & 0x08) {
            if (p >= n) return false;
            // The count byte stands for further points with the same flag: a count of 3 fills four
            // in all. Repeats beyond the last point are dropped.
            for (std::size_t r = g[p++]; r > 0 && i < punkte; --r) flags[i++] = f;
        }
    }
    // Coordinates are stored as steps from the previous point. A short step is one byte, positive
    // if `gleich` is set; otherwise `gleich` means no step and no bytes. For x, flags 0x12, 0x02,
    // 0x10 with bytes 5, 8 give 5, -3, -3.
    auto koordinaten = [&](std::vector<std::int32_t>& werte, std::uint8_t kurz, std::uint8_t gleich) {
        werte.resize(punkte);
        std::int32_t v = 0;
        for (std::size_t i = 0; i < punkte; ++i) {
            const std::uint8_t f = flags[i];
            if (f & kurz) {
                if (p >= n) return false;
                v += (f & gleich) ? g[p] : -std::int32_t{g[p]};
                ++p;
            } else if (!(f & gleich)) {
                if (p + 2 > n) return false;
                v += static_cast<std::int16_t>((g[p] << 8) | g[p + 1]);
                p += 2;
            }
            werte[i] = v;
        }
        return true;
    };
    // x must be read first: both runs advance the shared p, and the y bytes begin where the x
    // bytes end.
    return koordinaten(budget.xs, 0x02, 0x10) && koordinaten(budget.ys, 0x04, 0x20);
}

bool GlyphBoundsReader::FeedSimpleGlyf(std::span<const std::uint8_t> g, IGlyphOutlineSink& sink, bool quadratisch,
                                       const Transform& t, Budget& budget) const {
    if (!TryDecodeSimple(g, budget)) return false;
    const auto& ends = budget.ends;
    const auto& flags = budget.flags;
    const auto& xs = budget.xs;
    const auto& ys = budget.ys;
    const std::size_t punkte = flags.size();
    auto pt = [&](std::size_t i) {
        return Punkt{t.M11 * xs[i] + t.M21 * ys[i] + t.Dx, t.M12 * xs[i] + t.M22 * ys[i] + t.Dy};
    };
    auto quadTo = [&](Punkt von, Punkt c, Punkt bis) {
        if (quadratisch) {
            static_cast<IQuadraticGlyphOutlineSink&>(sink).QuadTo(c.X, c.Y, bis.X, bis.Y);
        } else {
            // Raises the quadratic to an equal cubic: from 0 over control 3 to 6, the new controls
            // are 2 and 4.
            sink.CubicTo(von.X + 2.0 / 3 * (c.X - von.X), von.Y + 2.0 / 3 * (c.Y - von.Y), bis.X + 2.0 / 3 * (c.X - bis.X),
                         bis.Y + 2.0 / 3 * (c.Y - bis.Y), bis.X, bis.Y);
        }
    };
    bool gesendet = false;
    std::size_t anfang = 0;
    for (std::uint16_t ende : ends) {
        // An end index that goes backwards or past the points stops the glyph here; contours
        // already sent remain and count as success.
        if (ende < anfang || ende >= punkte) break;
        const std::size_t n = std::size_t{ende} - anfang + 1;
        auto on = [&](std::size_t k) { return (flags[anfang + k % n] & 1) != 0; };
        auto p = [&](std::size_t k) { return pt(anfang + k % n); };
        std::size_t erster = 0;
        while (erster < n && !on(erster)) ++erster;
        Punkt start;
        std::size_t walkStart;
        // Without an on-curve point the contour starts midway between its last and first control
        // points: (0, 10) and (0, 0) give (0, 5).
        if (erster == n) {
            const Punkt a = p(n - 1), b = p(0);
            start = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            walkStart = 0;  // walk all n points from point 0
        } else {
            start = p(erster);
            walkStart = erster + 1;
        }
        sink.MoveTo(start.X, start.Y);
        Punkt aktuell = start;
        // With an on-curve start the walk wraps round to it: on, off, on gives a curve to the
        // third point, then a line back to the first.
        const std::size_t schritte = n;
        for (std::size_t k = 0; k < schritte; ++k) {
            const std::size_t i = walkStart + k;
            if (on(i)) {
                aktuell = p(i);
                sink.LineTo(aktuell.X, aktuell.Y);
                continue;
            }
            const Punkt c = p(i);
            Punkt bis;
            if (k + 1 == schritte && erster == n) {
                bis = start;  // closes back to the implied start
            } else if (!on(i + 1)) {
                const Punkt nn = p(i + 1);
                bis = {(c.X + nn.X) / 2, (c.Y + nn.Y) / 2};
            } else {
                bis = p(i + 1);
                // The next point was used up as the curve's end, so it must not be walked again as
                // a line.
                ++k;
            }
            quadTo(aktuell, c, bis);
            aktuell = bis;
        }
        gesendet = true;
        anfang = std::size_t{ende} + 1;
    }
    return gesendet;
}

// Reads a composite's component list into placements. The returned list belongs to this depth's
// slot in the budget and holds until the next call at the same depth, so callers may recurse
// deeper while iterating. A truncated entry ends the list but keeps those before it.
const std::vector<GlyphBoundsReader::Platzierung>& GlyphBoundsReader::ResolveComponents(std::span<const std::uint8_t> g,
                                                                                        int depth, Budget& budget) const {
    // The lists of this nesting level: what runs while they are in use reads deeper levels only.
    static_assert(std::tuple_size_v<decltype(Budget::ebenen)> == kTiefe + 1);
    Budget::Ebene& ebene = budget.ebenen[static_cast<std::size_t>(depth)];
    std::vector<Platzierung>& teile = ebene.teile;
    teile.clear();
    std::vector<Punkt>* elternPunkte = nullptr;
    auto anhaengen = [&](const Platzierung& k) { PlatziertePunkte(k, depth + 1, budget, *elternPunkte); };
    const std::size_t n = g.size();
    std::size_t p = 10;
    for (;;) {
        if (p + 4 > n) break;
        budget.Verbrauche(1);
        const std::uint8_t f = g[p + 1];
        Platzierung k;
        k.Glyph = (std::int32_t{g[p + 2]} << 8) | g[p + 3];
        p += 4;
        const std::size_t argLaenge = (f & 0x01) ? 4 : 2;
        const std::size_t skalLaenge = (f & 0x08) ? 2 : (f & 0x40) ? 4 : (f & 0x80) ? 8 : 0;
        if (p + argLaenge + skalLaenge > n) break;
        std::int32_t a1, a2;
        if (f & 0x01) {
            const auto u1 = static_cast<std::uint16_t>((g[p] << 8) | g[p + 1]);
            const auto u2 = static_cast<std::uint16_t>((g[p + 2] << 8) | g[p + 3]);
            a1 = (f & 0x02) ? static_cast<std::int16_t>(u1) : u1;
            a2 = (f & 0x02) ? static_cast<std::int16_t>(u2) : u2;
        } else {
            // Offsets are signed, point numbers unsigned: byte 0xFF is -1 as an offset but point
            // 255 otherwise.
            a1 = (f & 0x02) ? static_cast<std::int8_t>(g[p]) : g[p];
            a2 = (f & 0x02) ? static_cast<std::int8_t>(g[p + 1]) : g[p + 1];
        }
        p += argLaenge;
        // Signed 2.14 fixed point: 0x4000 is 1.0 and 0xE000 is -0.5.
        auto f2 = [&](std::size_t q) { return static_cast<std::int16_t>((g[q] << 8) | g[q + 1]) / 16384.0; };
        if (f & 0x08) {
            k.XScale = k.YScale = f2(p);
        } else if (f & 0x40) {
            k.XScale = f2(p);
            k.YScale = f2(p + 2);
        } else if (f & 0x80) {
            k.XScale = f2(p);
            k.Scale01 = f2(p + 2);
            k.Scale10 = f2(p + 4);
            k.YScale = f2(p + 6);
        }
        p += skalLaenge;
        if (f & 0x02) {
            k.Dx = a1;
            k.Dy = a2;
        } else {
            // Here a1 numbers a point among the components placed so far and a2 one in the new
            // component. The first list is built at first need by placing the earlier components,
            // then extended below with each further one.
            if (!elternPunkte) {
                elternPunkte = &ebene.eltern;
                elternPunkte->clear();
                for (const Platzierung& frueher : teile) anhaengen(frueher);
            }
            std::vector<Punkt>& kind = ebene.kind;
            kind.clear();
            if (GlyphPoints(k.Glyph, depth + 1, budget, kind) && a1 < static_cast<std::int64_t>(elternPunkte->size()) &&
                a2 < static_cast<std::int64_t>(kind.size())) {
                const Punkt e = (*elternPunkte)[static_cast<std::size_t>(a1)];
                const Punkt c = kind[static_cast<std::size_t>(a2)];
                // Picks the offset that puts the child's point on the parent's: parent (100, 50),
                // child (10, 20) and scale 0.5 give 100 - 5 = 95 and 50 - 10 = 40.
                k.Dx = e.X - (k.XScale * c.X + k.Scale10 * c.Y);
                k.Dy = e.Y - (k.Scale01 * c.X + k.YScale * c.Y);
            }
        }
        teile.push_back(k);
        if (elternPunkte) anhaengen(k);
        if (!(f & 0x20)) break;
    }
    return teile;
}

void GlyphBoundsReader::PlatziertePunkte(const Platzierung& k, int depth, Budget& budget, std::vector<Punkt>& aus) const {
    const std::size_t anfang = aus.size();
    if (!GlyphPoints(k.Glyph, depth, budget, aus)) return;
    // Points before anfang are already in the parent's coordinates and must not be transformed
    // again.
    for (std::size_t i = anfang; i < aus.size(); ++i) {
        const Punkt q = aus[i];
        aus[i] = {k.XScale * q.X + k.Scale10 * q.Y + k.Dx, k.Scale01 * q.X + k.YScale * q.Y + k.Dy};
    }
}

// Composites gather into the caller's list and place their part of it in place, so that nesting
// costs no list per level.
bool GlyphBoundsReader::GlyphPoints(std::int32_t glyph, int depth, Budget& budget, std::vector<Punkt>& aus) const {
    if (depth > kTiefe) return false;
    // An absent or empty glyph adds no points and still succeeds; false means excessive depth or
    // data that does not decode, and nothing has been appended then.
    if (glyph < 0 || glyph >= font_->GlyphCount) return true;
    bool gefunden = false;
    const auto g = GlyphBytes(glyph, gefunden);
    if (!gefunden || g.empty()) return true;
    if (g.size() < 10) return false;
    if (g[0] & 0x80) {
        for (const Platzierung& k : ResolveComponents(g, depth, budget)) PlatziertePunkte(k, depth + 1, budget, aus);
        return true;
    }
    if (!TryDecodeSimple(g, budget)) return false;
    for (std::size_t i = 0; i < budget.xs.size(); ++i) aus.push_back({double(budget.xs[i]), double(budget.ys[i])});
    return true;
}

}  // namespace orvane::schriften
