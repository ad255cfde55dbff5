/*
 * Turns a variable font and a set of axis values into a static font, and reads and scales the axes
 * for that. Instantiate takes the CFF2 or the glyf path, then parses the result once as a check.
 * On the glyf path the values pass through Normalize, avar and rounding; then each glyph gets its
 * deltas, composite boxes are measured, and only after that are the glyphs encoded. A composite
 * may name any glyph, so its box needs all outlines varied first. Delta decoding and box measuring
 * share one work counter and one budget.
 */
#include "schriften/VariableFont.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/Cff2Instancer.h"
#include "schriften/Cff2StaticFontBuilder.h"
#include "schriften/GlyfReader.h"
#include "schriften/GvarReader.h"

namespace orvane::schriften {

namespace {

constexpr const char* KeineVariable = "Keine instanzierbare Variable Font (fvar/gvar/glyf noetig).";
// Deepest component nesting that is followed. The root is level 0 and a component at level 9 adds
// no points, which also ends the recursion of a glyph that contains itself.
constexpr int Tiefe = 8;

double Fixed(const plattform::BigEndianLeser& l, std::int64_t p) { return l.S32(p) / 65536.0; }

// Work counted per instancing run: deltas decoded and points visited. Fonts need far less than
// this multiple of their size; repeated components or re-read tuples do not get further.
std::int64_t Budget(const TrueTypeFont& font) { return 64 * static_cast<std::int64_t>(font.Data.size()) + 1'000'000; }

// Collects the points of composites from the varied glyphs. Arbeit refers to the counter the delta
// reader is given as well, which is why const methods can raise it.
struct Lauf {
    const std::vector<MutableGlyph>& Glyphen;
    std::int64_t& Arbeit;
    std::int64_t Budget;
    const plattform::BigEndianLeser& Leser;

    // Adds a glyph's points to the accumulator in root coordinates: (x, y) becomes (a*x + b*y + e,
    // c*x + d*y + f). A composite recurses with its component's transform folded into this one. An
    // index out of range, an empty glyph or too deep a nesting adds nothing and is no error.
    void Besuche(std::int32_t index, VariableFont::BoundsAccumulator& sammler, int tiefe, double a, double b, double c,
                 double d, double e, double f) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Glyphen.size() || tiefe > Tiefe) return;
        const auto& g = Glyphen[static_cast<std::size_t>(index)];
        if (g.IsEmpty) return;
        if (!g.IsComposite) {
            Zaehle(g.PointCount);
            for (std::size_t i = 0; i < static_cast<std::size_t>(g.PointCount); ++i)
                sammler.Add(a * g.X[i] + b * g.Y[i] + e, c * g.X[i] + d * g.Y[i] + f);
            return;
        }
        // The points this composite has placed so far, in root coordinates; a parent point number
        // indexes into them.
        std::vector<std::pair<double, double>> lokal;
        for (const auto& k : g.Components()) {
            const double ox = k.IsXy ? k.Ex : 0, oy = k.IsXy ? k.Ey : 0;
            VariableFont::BoundsAccumulator kind;
            // The child fills an accumulator of its own, because its point numbers count from its
            // first point and the shift is known only after its points are. With an outer scale of
            // 2 (a = d = 2, b = c = 0) a component offset of 50 moves the points by 100.
            Besuche(k.GlyphIndex, kind, tiefe + 1, a * k.A + b * k.B, a * k.C + b * k.D, c * k.A + d * k.B,
                    c * k.C + d * k.D, a * ox + b * oy + e, c * ox + d * oy + f);
            double sx = 0, sy = 0;
            if (!k.IsXy) {
                // Byte arguments are point numbers in 0..255, so the mask undoes a sign extension:
                // -1 becomes 255. A number past the end of either list leaves the shift at 0.
                const std::int64_t eltern = k.ArgsAreWords ? k.Ex : (k.Ex & 0xFF);
                const std::int64_t eigen = k.ArgsAreWords ? k.Ey : (k.Ey & 0xFF);
                if (eltern >= 0 && static_cast<std::size_t>(eltern) < lokal.size() && eigen >= 0 &&
                    static_cast<std::size_t>(eigen) < kind.Points.size()) {
                    // Both points are already in root coordinates, so their difference is the
                    // shift: parent point (300, 0) and child point (120, 20) give (180, -20).
                    sx = lokal[static_cast<std::size_t>(eltern)].first - kind.Points[static_cast<std::size_t>(eigen)].first;
                    sy = lokal[static_cast<std::size_t>(eltern)].second - kind.Points[static_cast<std::size_t>(eigen)].second;
                }
            }
            // Charged before the copy, and again at each level a point passes through, so deep
            // nesting uses up the budget faster.
            Zaehle(static_cast<std::int64_t>(kind.Points.size()));
            for (const auto& [x, y] : kind.Points) {
                sammler.Add(x + sx, y + sy);
                lokal.emplace_back(x + sx, y + sy);
            }
        }
    }

    void Zaehle(std::int64_t n) const {
        Arbeit += n;
        if (Arbeit > Budget) Leser.Wirf();
    }
};

std::vector<std::uint8_t> InstantiateCore(const TrueTypeFont& font, const std::map<std::string, double>& werte) {
    const auto achsen = VariableFont::Axes(font);
    const auto gvar = font.Tables.find("gvar");
    if (achsen.empty() || gvar == font.Tables.end() || gvar->second.Offset < 0 || !font.Tables.contains("glyf"))
        throw plattform::UngueltigeDaten(KeineVariable);
    // One coordinate per axis in fvar order; ApplyAvar matches its maps to them by index alone.
    std::vector<double> koordinaten;
    koordinaten.reserve(achsen.size());
    for (const auto& achse : achsen) {
        auto it = werte.find(achse.Tag);
        koordinaten.push_back(VariableFont::Normalize(achse, it != werte.end() ? it->second : achse.Default));
    }
    VariableFont::ApplyAvar(font, koordinaten);
    // Rounds to steps of 1/16384, the resolution of 2.14 fixed-point coordinates: 0.3 becomes
    // 4915/16384.
    for (double& k : koordinaten) k = std::nearbyint(k * 16384.0) / 16384.0;

    const GlyfReader glyf(font, VariationsdatenBeschaedigt);
    std::int64_t arbeit = 0;
    const std::int64_t budget = Budget(font);
    const GvarReader deltas(glyf.Leser(), gvar->second.Offset, static_cast<std::int32_t>(achsen.size()),
                            glyf.GlyphCount(), &arbeit, budget);
    const auto n = static_cast<std::size_t>(glyf.GlyphCount());
    std::vector<MutableGlyph> glyphen;
    glyphen.reserve(n);
    std::vector<std::int32_t> vorschub(n), lsb(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<std::int32_t>(i);
        auto glyph = glyf.Read(g);
        const auto [dx, dy] = deltas.ComputeDeltas(g, koordinaten, glyph);
        glyph.ApplyDeltas(dx, dy);
        // The entry after the last outline point is the phantom point of the glyph's origin. The
        // bearing is measured from it, as deltas can move it: a leftmost x of 60 and an origin at
        // 10 give 50.
        const auto phantom = static_cast<std::size_t>(glyph.PointCount);
        vorschub[i] = glyph.Advance();
        if (!glyph.IsEmpty && !glyph.IsComposite) {
            std::int32_t minX = 0;
            if (glyph.PointCount > 0) minX = *std::min_element(glyph.X.begin(), glyph.X.begin() + glyph.PointCount);
            lsb[i] = minX - glyph.X[phantom];
        } else {
            // Provisional for composites, whose bearing the second loop replaces once their box is
            // known. Empty glyphs keep this value.
            lsb[i] = glyf.LeftSideBearing(g);
        }
        glyphen.push_back(std::move(glyph));
    }
    const Lauf lauf{glyphen, arbeit, budget, glyf.Leser()};
    for (std::size_t i = 0; i < n; ++i) {
        auto& glyph = glyphen[i];
        if (!glyph.IsComposite) continue;
        VariableFont::BoundsAccumulator sammler;
        lauf.Besuche(static_cast<std::int32_t>(i), sammler, 0, 1, 0, 0, 1, 0, 0);
        // No component supplied a point, so the bearing from the first loop stays and no bounds
        // are set here.
        if (!sammler.Any) continue;
        glyph.HasBounds = true;
        // floor(v + 0.5) rounds halves upward on both sides of zero: 10.5 gives 11 and -10.5 gives
        // -10.
        glyph.BoundsXMin = static_cast<std::int32_t>(std::floor(sammler.MinX + 0.5));
        glyph.BoundsYMin = static_cast<std::int32_t>(std::floor(sammler.MinY + 0.5));
        glyph.BoundsXMax = static_cast<std::int32_t>(std::floor(sammler.MaxX + 0.5));
        glyph.BoundsYMax = static_cast<std::int32_t>(std::floor(sammler.MaxY + 0.5));
        lsb[i] = glyph.BoundsXMin - glyph.X[static_cast<std::size_t>(glyph.PointCount)];
    }
    std::vector<std::vector<std::uint8_t>> kodiert;
    kodiert.reserve(n);
    for (const auto& glyph : glyphen) kodiert.push_back(glyph.Encode(VariationsdatenBeschaedigt));
    return glyf.Rebuild(kodiert, vorschub, lsb);
}

}  // namespace

void VariableFont::BoundsAccumulator::Add(double x, double y) {
    Points.emplace_back(x, y);
    // The first point has to set the extremes, since the fields start at 0: an outline from x =
    // 100 to 200 would otherwise report a MinX of 0.
    if (!Any) {
        MinX = MaxX = x;
        MinY = MaxY = y;
        Any = true;
        return;
    }
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
}

// Looks only at the table entry. A font that passes can still list no axes, so InstantiateCore
// tests the axis list itself.
bool VariableFont::IsVariable(const TrueTypeFont& font) {
    auto it = font.Tables.find("fvar");
    return it != font.Tables.end() && it->second.Offset >= 0;
}

std::vector<VariationAxis> VariableFont::Axes(const TrueTypeFont& font) {
    std::vector<VariationAxis> achsen;
    if (!IsVariable(font)) return achsen;
    const auto l = font.Leser();
    const std::int64_t fvar = font.Tables.at("fvar").Offset;
    // The record start is relative to the table. Stepping by the stored record size passes over
    // whatever follows the 16 bytes read from each record.
    const std::int64_t start = fvar + l.U16(fvar + 4);
    const std::int64_t anzahl = l.U16(fvar + 8);
    const std::int64_t groesse = l.U16(fvar + 10);
    // A damaged table may name 65,535 records that overlap (a record size below 16, even 0). When
    // the last record lies inside the font, all do: the list is sized once and read unchecked.
    if (anzahl > 0 && l.Passt(start + groesse * (anzahl - 1), 16)) {
        achsen.reserve(static_cast<std::size_t>(anzahl));
        const std::uint8_t* daten = font.Data.data();
        // The same 16.16 value as Fixed: bytes 00 01 80 00 give 1.5, and through the signed cast
        // FF FF 80 00 give -0.5.
        const auto fest = [](const std::uint8_t* b) {
            const std::uint32_t v = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
            return static_cast<std::int32_t>(v) / 65536.0;
        };
        for (std::int64_t i = 0; i < anzahl; ++i) {
            const std::uint8_t* a = daten + start + groesse * i;
            achsen.push_back({.Tag = std::string(a, a + 4), .Min = fest(a + 4), .Default = fest(a + 8), .Max = fest(a + 12)});
        }
        return achsen;
    }
    // Reached with no axes, or when the last record runs past the font; in that case a checked
    // read throws and no partial list is returned. Nothing is reserved, so a false count costs no
    // memory up front.
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t a = start + groesse * i;
        const auto tag = l.Bytes(a, 4);
        achsen.push_back({.Tag = std::string(tag.begin(), tag.end()),
                          .Min = Fixed(l, a + 4),
                          .Default = Fixed(l, a + 8),
                          .Max = Fixed(l, a + 12)});
    }
    return achsen;
}

std::vector<std::uint8_t> VariableFont::Instantiate(const TrueTypeFont& font, const std::map<std::string, double>& werte) {
    const auto eigen = font.AsStandalone();
    const bool cff2 = eigen->Tables.contains("CFF2");
    std::vector<std::uint8_t> instanz;
    try {
        instanz = cff2 ? Cff2StaticFontBuilder::Build(*eigen, Cff2Instancer::Instantiate(*eigen, werte))
                       : InstantiateCore(*eigen, werte);
    } catch (const plattform::UngueltigeDaten& e) {
        // Reads outside the font's bytes carry the sfnt reader's message; they mean damaged data.
        const std::string_view text = e.what();
        // CFF2 errors and the two messages of the glyf path leave unchanged. Any other text is
        // replaced, with the first exception nested inside the new one.
        if (cff2 || text == KeineVariable || text == VariationsdatenBeschaedigt) throw;
        std::throw_with_nested(plattform::UngueltigeDaten(VariationsdatenBeschaedigt));
    }
    // Tables are copied as their directory sizes them; a source whose tables lean on bytes past
    // their length (the source reader checks only the file's end) gives an instance that does not
    // parse. Such a source counts as damaged.
    try {
        // Only the success of the parse counts. The font it returns is dropped at once.
        TrueTypeFont::ParseSfnt(instanz, 0);
    } catch (const plattform::UngueltigeDaten&) {
        std::throw_with_nested(plattform::UngueltigeDaten(VariationsdatenBeschaedigt));
    }
    return instanz;
}

double VariableFont::Normalize(const VariationAxis& achse, double wert) {
    // Has to come before std::clamp, whose behaviour is undefined when the lower bound exceeds the
    // upper.
    if (achse.Min > achse.Max)
        throw plattform::ArgumentFehler("Die Achse " + achse.Tag + " hat ein Minimum ueber ihrem Maximum.", "axis");
    wert = std::clamp(wert, achse.Min, achse.Max);
    if (wert == achse.Default) return 0;
    // Each side of the default has its own scale: with Min 100, Default 400 and Max 900, 250 gives
    // -0.5 and 650 gives 0.5. Neither divisor can be 0, because a clamped value below the default
    // proves that Min is below it too, and likewise above it for Max.
    if (wert < achse.Default) return -(achse.Default - wert) / (achse.Default - achse.Min);
    return (wert - achse.Default) / (achse.Max - achse.Default);
}

// The maps differ in length, so each is found only by walking over those before it, and p carries
// on from map to map. Pairs are 2.14 fixed-point: 0x4000 is 1.0 and 0xC000 is -1.0. Without an
// avar table the list is empty and ApplyAvar changes nothing.
std::vector<std::vector<std::pair<double, double>>> VariableFont::AvarSegments(const TrueTypeFont& font) {
    std::vector<std::vector<std::pair<double, double>>> karten;
    auto it = font.Tables.find("avar");
    if (it == font.Tables.end()) return karten;
    const auto l = font.Leser();
    const std::int64_t avar = it->second.Offset;
    const std::int64_t anzahl = l.U16(avar + 6);
    std::int64_t p = avar + 8;
    for (std::int64_t k = 0; k < anzahl; ++k) {
        const std::int64_t paare = l.U16(p);
        p += 2;
        std::vector<std::pair<double, double>> karte;
        for (std::int64_t i = 0; i < paare; ++i, p += 4) karte.emplace_back(l.S16(p) / 16384.0, l.S16(p + 2) / 16384.0);
        karten.push_back(std::move(karte));
    }
    return karten;
}

void VariableFont::ApplyAvar(const TrueTypeFont& font, std::vector<double>& koordinaten) {
    const auto karten = AvarSegments(font);
    // Axes beyond the last map keep their coordinate, as do those whose map has fewer than two
    // pairs. The size test also keeps RemapSegment from calling front() on an empty map.
    for (std::size_t i = 0; i < std::min(karten.size(), koordinaten.size()); ++i)
        if (karten[i].size() >= 2) koordinaten[i] = RemapSegment(karten[i], koordinaten[i]);
}

// Piecewise linear lookup in a non-empty map whose first values ascend; an x outside the map takes
// the target of the nearer end. With the pairs (0, 0), (0.5, 0.75), (1, 1) an x of 0.25 falls into
// the first segment and gives 0.25 / 0.5 * 0.75 = 0.375.
double VariableFont::RemapSegment(const std::vector<std::pair<double, double>>& karte, double x) {
    if (x <= karte.front().first) return karte.front().second;
    if (x >= karte.back().first) return karte.back().second;
    for (std::size_t i = 1; i < karte.size(); ++i)
        if (x <= karte[i].first) {
            const auto [f0, t0] = karte[i - 1];
            const auto [f1, t1] = karte[i];
            if (f1 == f0) return t1;
            return t0 + (x - f0) / (f1 - f0) * (t1 - t0);
        }
    return karte.back().second;
}

}  // namespace orvane::schriften
