/*
 * Shapes Thai in two passes: the first expands the text and looks up glyphs and advances, the
 * second walks the marks in order and shifts each one onto its base or the above mark before it.
 * Font anchors are tried first; glyph bounds and font metrics step in where there are none.
 * Offsets are in font units, counted from the pen position after the base's advance.
 */
#include "ui/text/satz/ThaiShaper.h"

#include <algorithm>
#include <climits>

#include "plattform/Fehler.h"
#include "ui/text/satz/MotorSpeicher.h"

namespace orvane::ui {

using schriften::GlyphBoundsReader;

namespace {

// A long stack of above marks climbs without bound: saturate.
std::int32_t Satt(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

ThaiShaper::ThaiShaper(const schriften::TrueTypeFont::Zeiger& font)
    : font_(font), marks_(MotorSpeicher::Marken(font)), grenzen_(GlyphBoundsReader::Create(font)) {}

// The check comes before construction because the methods below dereference font_ without testing
// it.
ThaiShaper ThaiShaper::For(const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    return ThaiShaper(font);
}

bool ThaiShaper::IsAboveMark(std::int32_t cp) {
    return cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E37) || (cp >= 0x0E47 && cp <= 0x0E4E);
}

// A box without height counts as no bounds, so blank glyphs take the callers' fallback values.
bool ThaiShaper::Grenzen(std::int32_t glyph, GlyphBoundsReader::GlyphBox& box) const {
    return grenzen_.TryGetBounds(glyph, box) && box.YMin < box.YMax;
}

// A twentieth of the em, at least 1: 1000 units give 50, 30 units give 1.
std::int32_t ThaiShaper::Abstand() const {
    const std::int32_t a = font_->UnitsPerEm / 20;
    return a >= 2 ? a : 1;
}

std::int32_t ThaiShaper::AboveOffset(std::int32_t basis) const {
    GlyphBoundsReader::GlyphBox b;
    return (Grenzen(basis, b) ? b.YMax : font_->Ascender) + Abstand();
}

// The descender is the floor: YMin -180, gap 50 and descender -200 give max(-230, -200) = -200.
std::int32_t ThaiShaper::BelowOffset(std::int32_t basis) const {
    GlyphBoundsReader::GlyphBox b;
    return std::max((Grenzen(basis, b) ? b.YMin : 0) - Abstand(), font_->Descender);
}

std::vector<ShapedGlyph> ThaiShaper::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                            std::vector<std::int32_t>* cluster) const {
    std::vector<std::int32_t> cps;
    cps.reserve(codepoints.size() + 4);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const auto c = static_cast<std::int32_t>(i);
        // Both halves carry the index of the one input code point: {0x0E01, 0x0E33} yields
        // clusters 0, 1, 1. Indices are appended, whatever the list already holds.
        if (codepoints[i] == 0x0E33) {
            cps.insert(cps.end(), {0x0E4D, 0x0E32});
            if (cluster != nullptr) cluster->insert(cluster->end(), {c, c});
        } else {
            cps.push_back(codepoints[i]);
            if (cluster != nullptr) cluster->push_back(c);
        }
    }
    auto istMarke = [](std::int32_t cp) { return IsAboveMark(cp) || IsBelowVowel(cp); };
    std::vector<ShapedGlyph> aus;
    aus.reserve(cps.size());
    for (std::int32_t cp : cps) {
        const std::int32_t g = font_->GidForCodepoint(cp);
        aus.push_back({g, istMarke(cp) ? 0 : font_->AdvanceWidth(g), 0, 0, 0});
    }
    std::size_t basis = cps.size();  // none yet
    std::size_t oben = cps.size();   // last above mark since the base
    for (std::size_t j = 0; j < cps.size(); ++j) {
        if (!istMarke(cps[j])) {
            basis = j;
            oben = cps.size();
            continue;
        }
        // Marks ahead of the first base keep offset 0 and advance 0.
        if (basis == cps.size()) continue;
        const bool istOben = IsAboveMark(cps[j]);
        ShapedGlyph& m = aus[j];
        const std::int32_t bg = aus[basis].Glyph, bv = font_->AdvanceWidth(bg);
        std::int32_t dx = 0, dy = 0;
        if (!istOben || oben == cps.size()) {
            if (marks_ && marks_->TryOffset(bg, m.Glyph, dx, dy)) {
                // The pen already stands behind the base, so its advance is taken off again: dx
                // 300 on a base 500 wide gives -200.
                m.XOffset = dx - bv;
                m.YOffset = dy;
            } else {
                // Centres the mark: base 500 and mark 200 give -350, so it spans 150 to 350 over
                // the base.
                m.XOffset = -(bv / 2) - (font_->AdvanceWidth(m.Glyph) / 2);
                m.YOffset = istOben ? AboveOffset(bg) : BelowOffset(bg);
            }
        } else {
            const ShapedGlyph& e = aus[oben];
            if (marks_ && marks_->TryMarkOffset(e.Glyph, m.Glyph, dx, dy)) {
                m.XOffset = Satt(std::int64_t{e.XOffset} + dx);
                m.YOffset = Satt(std::int64_t{e.YOffset} + dy);
            } else {
                GlyphBoundsReader::GlyphBox be, bm;
                // The mark's bottom lands one gap above the top of the mark below it, at the same
                // x offset.
                m.XOffset = e.XOffset;
                m.YOffset = Satt(std::int64_t{e.YOffset} + (Grenzen(e.Glyph, be) ? be.YMax : 0) + Abstand() -
                                 (Grenzen(m.Glyph, bm) ? bm.YMin : 0));
            }
        }
        // A below vowel leaves this untouched, so an above mark after it still attaches to the
        // base.
        if (istOben) oben = j;
    }
    return aus;
}

}  // namespace orvane::ui
