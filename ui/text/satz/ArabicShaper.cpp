/*
 * Shapes a cursive run in stages: code points become glyphs, the joining form replaces them
 * through per-form maps, required ligatures merge them, and marks are then placed on their bases.
 * For reads the font's tables once, and the shaping methods only use the result.
 * ShapePositionedTracked builds on ShapeTracked and adds advances and offsets in font units.
 */
#include "ui/text/satz/ArabicShaper.h"

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"
#include "ui/text/satz/ArabicJoiner.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

ArabicShaper ArabicShaper::For(const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    ArabicShaper s;
    // Only the plain pointer is taken here, which keeps nothing alive: the font must outlive the
    // shaper.
    s.font_ = font.get();
    // The order must match the values of JoiningForm, which index `formen_` during shaping. Slot 0
    // (None) is not filled, so those glyphs stay as they are.
    const char* tags[5] = {"", "isol", "init", "medi", "fina"};
    for (int f = 1; f < 5; ++f) s.formen_[f] = ReadSingleSubst(*font, tags[f]);
    s.rlig_ = schriften::GlyphSubstitution::Build(*font, {"rlig"});
    s.marks_ = MarkPositioning::Build(*font);
    return s;
}

ArabicShaper::GlyphMap ArabicShaper::ReadSingleSubst(const schriften::TrueTypeFont& font, const std::string& tag) {
    GlyphMap map;
    const auto it = font.Tables.find("GSUB");
    if (it == font.Tables.end() || it->second.Offset < 0) return map;
    const auto r = font.Leser();
    auto tabelle = [&](std::int64_t s) {
        const std::int32_t format = r.U16(s);
        if (format != 1 && format != 2) return;
        const auto liste = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 2));
        if (format == 1) {
            const std::int32_t delta = r.U16(s + 4);
            // The mask makes the unsigned delta act as a signed one: with 0xFFFE, which is -2,
            // glyph 10 becomes 65544 & 0xFFFF = 8.
            for (std::int32_t g : liste) map[g] = (g + delta) & 0xFFFF;
        } else {
            const std::int32_t n = r.U16(s + 4);
            // Stops at the shorter of the substitute count and the coverage list.
            for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < liste.size(); ++i)
                map[liste[static_cast<std::size_t>(i)]] = r.U16(s + 6 + 2 * i);
        }
    };
    try {
        const std::int64_t t = it->second.Offset;
        const std::int64_t lookups = t + r.U16(t + 8);
        for (std::int32_t index : OpenTypeLayout::FeatureLookups(r, t, [&](const std::string& s) { return s == tag; })) {
            const std::int64_t l = OpenTypeLayout::LookupOffset(r, lookups, index);
            if (l < 0) continue;
            const std::int32_t typ = r.U16(l), n = r.U16(l + 4);
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int64_t s = l + r.U16(l + 6 + 2 * i);
                // Type 7 is an extension that wraps another lookup type; its 32-bit offset counts
                // from the extension subtable itself.
                if (typ == 1) tabelle(s);
                else if (typ == 7 && r.U16(s + 2) == 1) tabelle(s + r.U32(s + 4));
            }
        }
    } catch (const plattform::Fehler&) {
        // The map keeps what was read.
    }
    return map;
}

std::vector<std::int32_t> ArabicShaper::ShapeTracked(std::span<const std::int32_t> codepoints,
                                                     std::vector<std::int32_t>* cluster) const {
    const auto formen = ArabicJoiner::Join(codepoints);
    std::vector<std::int32_t> glyphen(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        std::int32_t g = font_->GidForCodepoint(codepoints[i]);
        const auto& map = formen_[static_cast<int>(formen[i])];
        // A glyph without an entry for its form keeps the nominal glyph.
        if (auto it = map.find(g); it != map.end()) g = it->second;
        glyphen[i] = g;
    }
    if (!rlig_) {
        if (cluster != nullptr)
            for (std::size_t i = 0; i < glyphen.size(); ++i) cluster->push_back(static_cast<std::int32_t>(i));
        return glyphen;
    }
    std::vector<std::int32_t> aus;
    // Runs on the contextual glyphs, not the nominal ones. There is still one glyph per code point
    // here, so `FirstIndex` is also a code point index; `cluster` is appended to, not cleared.
    for (const auto& run : rlig_->Apply(glyphen)) {
        aus.push_back(run.Glyph);
        if (cluster != nullptr) cluster->push_back(run.FirstIndex);
    }
    return aus;
}

std::vector<ShapedGlyph> ArabicShaper::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                              std::vector<std::int32_t>* cluster) const {
    std::vector<ShapedGlyph> aus;
    for (std::int32_t g : ShapeTracked(codepoints, cluster)) aus.push_back({g, font_->AdvanceWidth(g), 0, 0, 0});
    if (!marks_) return aus;
    for (std::size_t i = 0; i < aus.size(); ++i) {
        if (!marks_->IsMark(aus[i].Glyph)) continue;
        // Walks back over stacked marks so that each attaches to the same base: for base, mark,
        // mark the second mark also uses glyph 0. Marks with no base before them keep offset 0.
        std::size_t b = i;
        while (b > 0 && marks_->IsMark(aus[b - 1].Glyph)) --b;
        if (b == 0) continue;
        std::int32_t dx = 0, dy = 0;
        if (marks_->TryOffset(aus[b - 1].Glyph, aus[i].Glyph, dx, dy)) {
            aus[i].XOffset = dx;
            aus[i].YOffset = dy;
        }
    }
    return aus;
}

}  // namespace orvane::ui
