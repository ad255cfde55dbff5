/*
 * Flattens the paint graph of a COLR table with a non-zero version into a list of layers, each a
 * glyph outline with a fill, a transform and a composite mode. Layers fills a Context, finds the
 * glyph's root paint and lets Walker descend, which appends to the Context bottom layer first.
 * Walk handles the paints that place and combine shapes, Fill handles what colours one shape, and
 * both use Transform. Depth, a budget of visited paints and a budget of colour stops bound the
 * work, because paints can share children or form cycles.
 */
#include "schriften/ColorFontV1.h"

#include <cmath>
#include <numbers>

#include "plattform/BigEndianLeser.h"
#include "schriften/ColorFont.h"
#include "schriften/Lesefehler.h"

namespace orvane::schriften {

// Returns 0 without a store or for the base that marks a value as unvaried. The delta is in the
// raw units of the stored field, so callers divide it by the scale of that field.
double ColorFontV1::Context::Delta(std::uint32_t basis, std::uint32_t i) const {
    if (!Store || basis == 0xFFFFFFFFu) return 0;
    return ItemVariationStore::Delta(*Store, basis + i, Coordinates);
}

namespace {

using Modus = ColorV1CompositeMode;

class Walker {
public:
    Walker(ColorFontV1::Context& c) : c_(c), l_(TrueTypeFont::Leser(c.Data)) {}

    // Binary search, which relies on the records being sorted by glyph. Returns the offset of the
    // root paint or -1; an empty list starts with hi at -1 and skips the loop.
    std::int64_t FindeBasis(std::int32_t glyph) const {
        const std::int64_t liste = c_.BaseGlyphList;
        std::int64_t lo = 0, hi = static_cast<std::int64_t>(l_.U32(liste)) - 1;
        while (lo <= hi) {
            const std::int64_t mitte = (lo + hi) / 2;
            const std::int64_t r = liste + 4 + 6 * mitte;
            const std::int32_t g = l_.U16(r);
            if (g == glyph) return liste + l_.U32(r + 2);
            if (g < glyph) lo = mitte + 1;
            else hi = mitte - 1;
        }
        return -1;
    }

    // Visits one paint, with t as the transform gathered from the root and modus as the composite
    // mode for the layers below it. Only format 10 adds a layer; the others pass on to children or
    // end.
    void Walk(std::int64_t paint, const ColorV1Affine& t, std::int32_t tiefe, Modus modus) {
        if (tiefe > ColorFontV1::MaxDepth || paint < 0) return;
        if (c_.Budget <= 0) return;
        // The depth limit alone would not do: a paint can name up to 255 children, and shared
        // children are visited again each time.
        --c_.Budget;
        const std::uint8_t format = l_.U8(paint);
        switch (format) {
            case 1: {
                // Without a layer list the offset is -1, and reading relative to it would hit
                // unrelated bytes.
                if (c_.LayerList < 0) return;
                const std::int64_t zahl = l_.U8(paint + 1);
                const std::int64_t erste = l_.U32(paint + 2);
                for (std::int64_t i = 0; i < zahl; ++i)
                    Walk(c_.LayerList + l_.U32(c_.LayerList + 4 + 4 * (erste + i)), t, tiefe + 1, modus);
                return;
            }
            case 10: {
                // The fill starts from the identity since t goes into the layer itself; applying
                // it here too would count it twice. A paint that Fill can't use drops the layer.
                auto fuellung = Fill(paint + l_.U24(paint + 1), ColorV1Affine::Identity(), 0);
                if (fuellung) c_.Layers.push_back({l_.U16(paint + 4), std::move(*fuellung), t, modus});
                return;
            }
            case 11:
                // Another glyph's graph is walked in place. If it has no record, FindeBasis gives
                // -1 and Walk returns at once; a glyph that names itself ends at the depth limit.
                Walk(FindeBasis(l_.U16(paint + 1)), t, tiefe + 1, modus);
                return;
            case 32: {
                const std::int64_t quelle = paint + l_.U24(paint + 1);
                const auto art = static_cast<Modus>(l_.U8(paint + 4));
                const std::int64_t hintergrund = paint + l_.U24(paint + 5);
                // The backdrop goes first so that its layers lie below the source. It keeps the
                // mode from outside, while the source's layers carry the mode of this paint.
                Walk(hintergrund, t, tiefe + 1, modus);
                Walk(quelle, t, tiefe + 1, art);
                return;
            }
            default:
                if (format >= 12 && format <= 31) {
                    ColorV1Affine m;
                    const std::int64_t kind = Transform(paint, format, m);
                    Walk(kind, ColorV1Affine::Compose(t, m), tiefe + 1, modus);
                }
                return;
        }
    }

private:
    double F2(std::int64_t p) const { return l_.S16(p) / 16384.0; }
    double Fw(std::int64_t p) const { return l_.S16(p); }
    double D(std::uint32_t basis, std::uint32_t i) const { return c_.Delta(basis, i); }

    // An index past the palette, as 0xFFFF always is, gives black with the given alpha. Otherwise
    // the palette's own alpha is multiplied in: 0.5 in both gives 0.25.
    void Farbe(std::int64_t index, double alpha, double& r, double& g, double& b, double& a) const {
        if (index >= 0 && index < static_cast<std::int64_t>(c_.Palette.size())) {
            const auto& e = c_.Palette[static_cast<std::size_t>(index)];
            r = e.R, g = e.G, b = e.B, a = e.A * alpha;
        } else {
            r = g = b = 0, a = alpha;
        }
    }

    // Reads the extend mode and stops of a gradient. A stop is offset, palette index and alpha in
    // 6 bytes; the variable form adds a 4-byte delta base. An unknown extend mode counts as Pad.
    void Farblinie(std::int64_t p, bool variabel, ColorV1Fill& f) {
        const std::uint8_t ext = l_.U8(p);
        f.Extend = ext == 1 ? ColorV1Extend::Repeat : ext == 2 ? ColorV1Extend::Reflect : ColorV1Extend::Pad;
        const std::int64_t zahl = l_.U16(p + 1);
        const std::int64_t groesse = variabel ? 10 : 6;
        // Checks the whole array before the reserve, so a false count can't cause a large
        // allocation.
        l_.Pruefe(p + 3, zahl * groesse);
        // Layers may share one long colour line; the stops kept per call stay bounded.
        if ((stopBudget_ -= zahl) < 0) l_.Wirf();
        std::vector<ColorV1Stop> stops;
        stops.reserve(static_cast<std::size_t>(zahl));
        for (std::int64_t i = 0; i < zahl; ++i) {
            const std::int64_t s = p + 3 + groesse * i;
            double versatz = F2(s), alpha = F2(s + 4);
            if (variabel) {
                const std::uint32_t basis = l_.U32(s + 6);
                // Offset and alpha are stored as 16384ths and so are their deltas: raw 8192 with a
                // delta of 4096 gives 0.5 + 0.25 = 0.75.
                versatz += D(basis, 0) / 16384;
                alpha += D(basis, 1) / 16384;
            }
            ColorV1Stop stop{versatz, 0, 0, 0, 0};
            Farbe(l_.U16(s + 2), alpha, stop.R, stop.G, stop.B, stop.A);
            stops.push_back(stop);
        }
        f.Stops = std::make_shared<const std::vector<ColorV1Stop>>(std::move(stops));
    }

    // Resolves the paint inside a glyph into one fill, with t holding the transforms met on the
    // way. Each step has a single child, so the depth limit is enough to end a cycle.
    std::optional<ColorV1Fill> Fill(std::int64_t paint, const ColorV1Affine& t, std::int32_t tiefe) {
        if (tiefe > ColorFontV1::MaxDepth || paint < 0) return std::nullopt;
        const std::uint8_t format = l_.U8(paint);
        ColorV1Fill f;
        // Formats come in pairs, and the odd one of each is the variable form, with a delta base
        // after its fixed fields.
        const bool var = format % 2 == 1;
        switch (format) {
            case 2:
            case 3: {
                double alpha = F2(paint + 3);
                if (var) alpha += D(l_.U32(paint + 5), 0) / 16384;
                Farbe(l_.U16(paint + 1), alpha, f.R, f.G, f.B, f.A);
                return f;
            }
            case 4:
            case 5: {
                f.Kind = ColorV1FillKind::LinearGradient;
                double v[6];
                const std::uint32_t basis = var ? l_.U32(paint + 16) : 0xFFFFFFFFu;
                // The six coordinates are in font units, so their deltas are added without
                // scaling. Delta k belongs to field k, in stored order.
                for (int k = 0; k < 6; ++k) v[k] = Fw(paint + 4 + 2 * k) + (var ? D(basis, k) : 0);
                Farblinie(paint + l_.U24(paint + 1), var, f);
                t.Apply(v[0], v[1], f.X0, f.Y0);
                t.Apply(v[2], v[3], f.X1, f.Y1);
                t.Apply(v[4], v[5], f.X2, f.Y2);
                return f;
            }
            case 6:
            case 7: {
                f.Kind = ColorV1FillKind::RadialGradient;
                const std::uint32_t basis = var ? l_.U32(paint + 16) : 0xFFFFFFFFu;
                // Centres are signed but radii unsigned: read as signed, a radius above 32767
                // would turn negative.
                auto wert = [&](std::int64_t at, int k, bool vorzeichen) {
                    return (vorzeichen ? Fw(paint + at) : static_cast<double>(l_.U16(paint + at))) + (var ? D(basis, k) : 0);
                };
                const double x0 = wert(4, 0, true), y0 = wert(6, 1, true), r0 = wert(8, 2, false);
                const double x1 = wert(10, 3, true), y1 = wert(12, 4, true), r1 = wert(14, 5, false);
                Farblinie(paint + l_.U24(paint + 1), var, f);
                t.Apply(x0, y0, f.X0, f.Y0);
                t.Apply(x1, y1, f.X1, f.Y1);
                // A radius is a single number and can't follow a transform that stretches the axes
                // differently, so it takes the mean scale.
                f.R0 = r0 * t.MeanScale();
                f.R1 = r1 * t.MeanScale();
                return f;
            }
            case 8:
            case 9: {
                f.Kind = ColorV1FillKind::SweepGradient;
                const std::uint32_t basis = var ? l_.U32(paint + 12) : 0xFFFFFFFFu;
                const double cx = Fw(paint + 4) + (var ? D(basis, 0) : 0);
                const double cy = Fw(paint + 6) + (var ? D(basis, 1) : 0);
                const double start = F2(paint + 8) + (var ? D(basis, 2) / 16384 : 0);
                const double ende = F2(paint + 10) + (var ? D(basis, 3) / 16384 : 0);
                Farblinie(paint + l_.U24(paint + 1), var, f);
                t.Apply(cx, cy, f.X0, f.Y0);
                // For a sweep, X1 and Y1 hold the start and end angles in degrees, not a point.
                // The stored value is shifted by one half turn: -1 gives 0, 0 gives 180 and 1
                // gives 360.
                f.X1 = (start + 1) * 180;
                f.Y1 = (ende + 1) * 180;
                return f;
            }
            default:
                if (format >= 12 && format <= 31) {
                    ColorV1Affine m;
                    const std::int64_t kind = Transform(paint, format, m);
                    // m belongs to the child, so it comes second, as in Walk; swapping the two
                    // would change any mix of scaling and moving.
                    return Fill(kind, ColorV1Affine::Compose(t, m), tiefe + 1);
                }
                return std::nullopt;
        }
    }

    // Moves the centre to the origin, applies m and moves back, which needs Compose to apply its
    // second argument first. Doubling around x = 100 keeps 100 in place and takes 150 to 200.
    static ColorV1Affine UmMitte(const ColorV1Affine& m, double cx, double cy) {
        return ColorV1Affine::Compose(ColorV1Affine::Compose({1, 0, 0, 1, cx, cy}, m), {1, 0, 0, 1, -cx, -cy});
    }

    // The transform of paint formats 12 to 31; returns the child paint's offset.
    std::int64_t Transform(std::int64_t p, std::uint8_t format, ColorV1Affine& m) const {
        const bool var = format % 2 == 1;
        const std::int64_t kind = p + l_.U24(p + 1);
        // The offset of varIndexBase by format pair, and how many values precede it.
        auto basis = [&](std::int64_t at) { return var ? l_.U32(p + at) : 0xFFFFFFFFu; };
        // For fields in 16384ths, such as scales and angles; einh below is for lengths in font
        // units. Here k is the field's place among the varied values, not its byte offset.
        auto skal = [&](std::int64_t at, std::uint32_t b, int k) { return F2(p + at) + (var ? D(b, k) / 16384 : 0); };
        auto einh = [&](std::int64_t at, std::uint32_t b, int k) { return Fw(p + at) + (var ? D(b, k) : 0); };
        auto drehung = [](double winkel) {
            // Angles are stored in half turns: 0.5 is 90 degrees and gives the matrix 0, 1, -1, 0.
            const double w = winkel * std::numbers::pi;
            return ColorV1Affine{std::cos(w), std::sin(w), -std::sin(w), std::cos(w), 0, 0};
        };
        auto scherung = [](double x, double y) {
            return ColorV1Affine{1, std::tan(y * std::numbers::pi), -std::tan(x * std::numbers::pi), 1, 0, 0};
        };
        switch (format) {
            case 12:
            case 13: {
                // The matrix lies apart from the paint, and its delta base follows the six 4-byte
                // numbers, hence a + 24.
                const std::int64_t a = p + l_.U24(p + 4);
                const std::uint32_t b = var ? l_.U32(a + 24) : 0xFFFFFFFFu;
                double v[6];
                // The delta is added before the division because it is in 65536ths, like the
                // stored number.
                for (int k = 0; k < 6; ++k) v[k] = (l_.S32(a + 4 * k) + (var ? D(b, k) : 0)) / 65536.0;
                m = {v[0], v[1], v[2], v[3], v[4], v[5]};
                break;
            }
            case 14:
            case 15: {
                const auto b = basis(8);
                m = {1, 0, 0, 1, einh(4, b, 0), einh(6, b, 1)};
                break;
            }
            case 16:
            case 17: {
                const auto b = basis(8);
                m = {skal(4, b, 0), 0, 0, skal(6, b, 1), 0, 0};
                break;
            }
            case 18:
            case 19: {
                const auto b = basis(12);
                // The forms with a centre number their deltas in stored order: the scales take 0
                // and 1, the centre 2 and 3.
                m = UmMitte({skal(4, b, 0), 0, 0, skal(6, b, 1), 0, 0}, einh(8, b, 2), einh(10, b, 3));
                break;
            }
            case 20:
            case 21: {
                // One factor serves both axes, so there is a single delta and the base follows at
                // byte 6.
                const double s = skal(4, basis(6), 0);
                m = {s, 0, 0, s, 0, 0};
                break;
            }
            case 22:
            case 23: {
                const auto b = basis(10);
                const double s = skal(4, b, 0);
                m = UmMitte({s, 0, 0, s, 0, 0}, einh(6, b, 1), einh(8, b, 2));
                break;
            }
            case 24:
            case 25:
                m = drehung(skal(4, basis(6), 0));
                break;
            case 26:
            case 27: {
                const auto b = basis(10);
                m = UmMitte(drehung(skal(4, b, 0)), einh(6, b, 1), einh(8, b, 2));
                break;
            }
            case 28:
            case 29: {
                const auto b = basis(8);
                m = scherung(skal(4, b, 0), skal(6, b, 1));
                break;
            }
            // Only formats 30 and 31 get here, since both callers pass nothing outside 12 to 31.
            default: {
                const auto b = basis(12);
                m = UmMitte(scherung(skal(4, b, 0), skal(6, b, 1)), einh(8, b, 2), einh(10, b, 3));
                break;
            }
        }
        return kind;
    }

    ColorFontV1::Context& c_;
    plattform::BigEndianLeser l_;
    // Belongs to the Walker, and Layers makes a new one per call, so the limit covers all colour
    // lines of one glyph together.
    std::int64_t stopBudget_ = ColorFontV1::MaxStops;
};

}  // namespace

bool ColorFontV1::IsColorV1(const TrueTypeFont::Zeiger& font) {
    if (!font) FehltSchrift();
    const auto it = font->Tables.find("COLR");
    // The version takes two bytes, so a shorter table is turned away before it is read.
    if (it == font->Tables.end() || it->second.Length < 2) return false;
    return font->Leser().U16(it->second.Offset) != 0;
}

std::vector<ColorV1Layer> ColorFontV1::Layers(const TrueTypeFont::Zeiger& font, std::int32_t glyph,
                                              std::int32_t paletteIndex,
                                              std::optional<std::span<const double>> koordinaten) {
    if (!font) FehltSchrift();
    const auto colr = font->Tables.find("COLR");
    const auto cpal = font->Tables.find("CPAL");
    if (colr == font->Tables.end() || colr->second.Length < 2 || cpal == font->Tables.end()) return {};
    // Lives outside the guarded lambda, so the layers gathered before a read error are still
    // returned.
    Context c;
    c.Data = font->Data;
    const auto l = font->Leser();
    const std::int64_t t = colr->second.Offset;
    std::int64_t speicher = 0, karte = 0;
    bool fremdesFormat = false;
    FaengtLesefehler([&] {
        if (l.U16(t) == 0) return;
        c.Palette = ColorFont::ReadPalette(font->Data, cpal->second.Offset, paletteIndex);
        c.BaseGlyphList = t + l.U32(t + 14);
        const std::uint32_t ebenen = l.U32(t + 18);
        // An offset of 0 means no layer list. It becomes -1, since t + 0 would point at the
        // table's own header.
        c.LayerList = ebenen == 0 ? -1 : t + ebenen;
        Walker w(c);
        const std::int64_t paint = w.FindeBasis(glyph);
        if (paint < 0) return;
        // The store's offset ends at byte 34, so a shorter table has none. Without coordinates the
        // store stays unset, and Delta gives 0 throughout.
        if (colr->second.Length >= 34 && koordinaten && !koordinaten->empty() && l.U32(t + 30) != 0) {
            speicher = t + l.U32(t + 30);
            const std::uint32_t k = l.U32(t + 26);
            karte = k == 0 ? 0 : t + k;
            // An unknown store format is the caller's to see; it leaves this guard first.
            if (l.U16(speicher) != 1) {
                fremdesFormat = true;
                return;
            }
            c.Store = ItemVariationStore::Parse(font->Data, speicher, karte);
            c.Coordinates.assign(koordinaten->begin(), koordinaten->end());
        }
        w.Walk(paint, ColorV1Affine::Identity(), 0, ColorV1CompositeMode::SrcOver);
    });
    // Repeats the parse outside the guard so that its error reaches the caller; the offsets were
    // kept outside the lambda for this.
    if (fremdesFormat) ItemVariationStore::Parse(font->Data, speicher, karte);
    // A member of a local is not moved on return by itself, so without std::move the list would be
    // copied.
    return std::move(c.Layers);
}

}  // namespace orvane::schriften
