/*
 * Turns code points and a font into positioned glyphs in drawing order, left to right. ShapeVisual
 * gets the bidi levels, cuts the text where the level changes, has ShapeRun shape each piece in
 * reading order, reverses the pieces of odd level and joins them as ReorderRuns says. ShapeRun
 * drops bidi controls, folds variation selectors into their bases, mirrors, itemizes by script and
 * sends each script run to its shaper. Indices pass through three spaces on the way (script run,
 * filtered text, input); AssignClusters leads them back, so cluster lists have to stay parallel to
 * the glyphs.
 */
#include "ui/text/satz/TextShaper.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"
#include "schriften/GlyphKerning.h"
#include "ui/text/satz/ArabicShaper.h"
#include "ui/text/satz/BidiAlgorithm.h"
#include "ui/text/satz/BidiMirroringTable.h"
#include "ui/text/satz/BrahmicShaper.h"
#include "ui/text/satz/DefaultIgnorableTable.h"
#include "ui/text/satz/DevanagariShaper.h"
#include "ui/text/satz/Formungsbudget.h"
#include "ui/text/satz/GeneralCategoryTable.h"
#include "ui/text/satz/MotorSpeicher.h"
#include "ui/text/satz/ScriptItemizer.h"
#include "ui/text/satz/ThaiShaper.h"

namespace orvane::ui {

namespace {

const std::string kGenerischGsub[] = {"ccmp", "liga", "clig"};
const std::string kHebraeischGsub[] = {"ccmp", "rlig", "calt"};
const std::string kHebraeischGpos[] = {"mark", "dist", "kern"};
const std::string kGenerischGpos[] = {"kern", "mark", "mkmk"};

// Offsets and cluster start at 0; GPOS may move the glyph later, and AssignClusters fills in the
// cluster.
std::vector<ShapedGlyph> MitVorschub(std::span<const std::int32_t> glyphen, const schriften::TrueTypeFont& font) {
    std::vector<ShapedGlyph> aus;
    aus.reserve(glyphen.size());
    for (std::int32_t g : glyphen) aus.push_back({g, font.AdvanceWidth(g), 0, 0, 0});
    return aus;
}

bool IstVariationsselektor(std::int32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D) || c == 0x180F;
}

// Variation sequences the font lists: the selector leaves the run (it joins its base's cluster
// without a glyph) and the base notes the sequence's glyph (-1: its nominal glyph stays).
std::vector<std::int32_t> Varianten(std::vector<std::int32_t>& cps, std::vector<std::int32_t>& karte,
                                    const schriften::TrueTypeFont::Zeiger& font) {
    // Stays empty until the first listed sequence turns up, so an empty list tells the callers
    // that no glyph needs replacing. Once filled it runs parallel to `cps`.
    std::vector<std::int32_t> eigene;
    const schriften::VariationSelectorMap* varianten = nullptr;
    // z is the write position of a compaction in place. With base, selector, letter the selector
    // is skipped, the letter moves from index 2 to 1, and `karte` still names 2 as its source.
    std::size_t z = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // A selector at the very start has no base and stays in the run. The base is the last code
        // point kept, at z - 1, not the one at i - 1, which may itself be a dropped selector.
        if (z > 0 && IstVariationsselektor(cps[i])) {
            if (!varianten) varianten = MotorSpeicher::Varianten(font);
            const std::int32_t g = varianten ? varianten->Glyph(cps[z - 1], cps[i], *font) : -1;
            if (g > 0) {
                if (eigene.empty()) eigene.assign(cps.size(), -1);
                if (g != font->GidForCodepoint(cps[z - 1])) eigene[z - 1] = g;
                continue;
            }
            // Without a map nothing has been dropped so far, so z equals i and both lists are
            // still complete as they stand.
            if (!varianten) return eigene;
        }
        cps[z] = cps[i];
        karte[z] = karte[i];
        if (!eigene.empty()) eigene[z] = eigene[i];
        ++z;
    }
    cps.resize(z);
    karte.resize(z);
    if (!eigene.empty()) eigene.resize(z);
    return eigene;
}

// Rule L4 of UAX #9: at an odd level a mirrored character shows its mirror's glyph when the font
// has one.
void Spiegele(std::vector<std::int32_t>& cps, const schriften::TrueTypeFont& font) {
    for (auto& c : cps) {
        const std::int32_t m = BidiMirroringTable::Of(c);
        if (m != c && font.GidForCodepoint(m) != 0) c = m;
    }
}

// After a script shaper: a sequence's own glyph replaces the base's nominal glyph where shaping
// kept it, and a default ignorable code point without a glyph becomes an invisible glyph of no
// advance (the space glyph; dropped when the font has none). `eigene` and the cluster list index
// the script run from its first code point `start`.
void Nachbereite(std::vector<ShapedGlyph>& glyphen, std::vector<std::int32_t>& cluster, std::span<const std::int32_t> cps,
                 std::span<const std::int32_t> eigene, std::size_t start, const schriften::TrueTypeFont& font) {
    // Glyphs are matched to code points by list position; if the lengths differ there is no such
    // match and the glyphs stay as shaped.
    if (cluster.size() != glyphen.size()) return;
    std::int32_t unsichtbar = -1;  // looked up at the first ignorable code point without a glyph
    std::size_t z = 0;
    for (std::size_t i = 0; i < glyphen.size(); ++i) {
        auto g = glyphen[i];
        const auto k = static_cast<std::size_t>(cluster[i]);
        if (k < cps.size()) {
            const std::int32_t c = cps[k];
            // The test against the nominal glyph leaves ligatures and other substituted glyphs
            // alone. On the paths that used `nominal` the own glyph is already in place, so it
            // fails there and nothing is swapped twice.
            if (!eigene.empty() && eigene[start + k] > 0 && g.Glyph == font.GidForCodepoint(c)) {
                // Adding the difference of the widths keeps what positioning did to the advance: a
                // nominal width of 500 kerned to 480 becomes 500 when the sequence's own glyph is
                // 520 wide.
                g.XAdvance += font.AdvanceWidth(eigene[start + k]) - font.AdvanceWidth(g.Glyph);
                g.Glyph = eigene[start + k];
            }
            if (g.Glyph == 0 && DefaultIgnorableTable::Contains(c)) {
                if (unsichtbar < 0) unsichtbar = font.GidForCodepoint(0x20);
                // Skipping without advancing z removes the glyph and its cluster entry together.
                if (unsichtbar == 0) continue;
                g = {unsichtbar, 0, 0, 0, 0};
            }
        }
        glyphen[z] = g;
        cluster[z] = cluster[i];
        ++z;
    }
    glyphen.resize(z);
    cluster.resize(z);
}

// The last bidi analysis of the calling thread: callers shape the same paragraph again with the
// same level (with and without shaping, on a redraw, with a fallback font), and the analysis
// depends on nothing but the code points and the level (a level from the text counts as the one
// the text gives). The result's sequences are immutable and shared, so handing them out again is
// safe. Long paragraphs are not kept, so that a thread holds little memory after them.
BidiResult Aufgeloest(std::span<const std::int32_t> cps, std::int32_t level) {
    // Settled before the comparison, so a call that leaves the level to the text finds the entry
    // of a call that named the same level outright.
    if (level != 0 && level != 1) level = BidiAlgorithm::ParagraphLevel(cps);
    constexpr std::size_t kGemerkteLaenge = 4096;
    struct Gemerkt {
        std::vector<std::int32_t> Text;
        std::int32_t Level = 0;
        BidiResult Ergebnis;
    };
    thread_local Gemerkt letztes;
    // Levels is null until this thread has stored its first result; without that test a fresh
    // entry with empty text and level 0 could pass for a hit.
    if (letztes.Ergebnis.Levels && letztes.Level == level && std::ranges::equal(letztes.Text, cps)) return letztes.Ergebnis;
    auto ergebnis = BidiAlgorithm::Resolve(cps, level);
    // A longer paragraph leaves the previous entry in place, which still fits its own text and
    // level.
    if (cps.size() <= kGemerkteLaenge) {
        letztes.Text.assign(cps.begin(), cps.end());
        letztes.Level = level;
        letztes.Ergebnis = ergebnis;
    }
    return ergebnis;
}

}  // namespace

bool TextShaper::ResolveParagraphBaseDirection(std::span<const std::int32_t> codepoints) {
    if (codepoints.empty()) return false;
    return (BidiAlgorithm::ParagraphLevel(codepoints) & 1) != 0;
}

std::vector<ShapedGlyph> TextShaper::ShapeVisual(std::span<const std::int32_t> codepoints,
                                                 const schriften::TrueTypeFont::Zeiger& font, std::int32_t paragraphLevel,
                                                 bool shape) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    // Has to come before the analysis is used, since levels[0] below needs at least one code
    // point.
    if (codepoints.empty()) return {};
    // One work budget for the whole call, whatever its runs and syllables.
    const Formungsbudget::Rahmen budget(codepoints.size());
    const auto bidi = Aufgeloest(codepoints, paragraphLevel);
    const auto& levels = *bidi.Levels;
    // One level throughout (most text): the run's glyphs are the result as they stand.
    if (std::all_of(levels.begin(), levels.end(), [&](std::int32_t l) { return l == levels[0]; })) {
        auto glyphen = ShapeRun(codepoints, levels[0], font, shape);
        // ShapeRun delivers reading order; at an odd level the glyph read last is drawn first.
        if (levels[0] & 1) std::reverse(glyphen.begin(), glyphen.end());
        return glyphen;
    }
    std::size_t wechsel = 1;
    for (std::size_t i = 1; i < levels.size(); ++i) wechsel += levels[i] != levels[i - 1];
    std::vector<std::vector<ShapedGlyph>> laeufe;
    std::vector<std::int32_t> laufLevels;
    laeufe.reserve(wechsel);
    laufLevels.reserve(wechsel);
    std::size_t anzahl = 0;
    for (std::size_t start = 0; start < codepoints.size();) {
        std::size_t ende = start + 1;
        while (ende < codepoints.size() && levels[ende] == levels[start]) ++ende;
        auto glyphen = ShapeRun(codepoints.subspan(start, ende - start), levels[start], font, shape);
        // ShapeRun counts clusters from the start of the piece it was given: cluster 2 in a piece
        // starting at 5 is code point 7 of the paragraph.
        for (auto& g : glyphen) g.Cluster += static_cast<std::int32_t>(start);
        if (levels[start] & 1) std::reverse(glyphen.begin(), glyphen.end());
        anzahl += glyphen.size();
        laeufe.push_back(std::move(glyphen));
        laufLevels.push_back(levels[start]);
        start = ende;
    }
    if (laeufe.size() == 1) return std::move(laeufe[0]);
    std::vector<ShapedGlyph> aus;
    aus.reserve(anzahl);
    for (std::int32_t i : ReorderRuns(laufLevels)) {
        const auto& lauf = laeufe[static_cast<std::size_t>(i)];
        aus.insert(aus.end(), lauf.begin(), lauf.end());
    }
    return aus;
}

// Returns the indices of the runs in drawing order, following rule L2 of UAX #9: from the highest
// level down to the lowest odd one, each stretch at or above that level is reversed. Levels 2, 3,
// 1 start as order 0, 1, 2; level 3 reverses a single run, level 2 gives 1, 0, 2, and level 1
// gives 2, 0, 1.
std::vector<std::int32_t> TextShaper::ReorderRuns(std::span<const std::int32_t> levels) {
    std::vector<std::int32_t> ordnung(levels.size());
    for (std::size_t i = 0; i < ordnung.size(); ++i) ordnung[i] = static_cast<std::int32_t>(i);
    std::int32_t hoechste = -1, niedrigsteUngerade = -1;
    for (std::int32_t l : levels) {
        hoechste = std::max(hoechste, l);
        if ((l & 1) && (niedrigsteUngerade < 0 || l < niedrigsteUngerade)) niedrigsteUngerade = l;
    }
    // Without an odd level nothing runs right to left, and the order stays as it is. This also
    // covers an empty list.
    if (niedrigsteUngerade < 0) return ordnung;
    for (std::int32_t stufe = hoechste; stufe >= niedrigsteUngerade; --stufe) {
        for (std::size_t i = 0; i < ordnung.size();) {
            // Levels are looked up through `ordnung`, because earlier passes have already moved
            // the runs.
            if (levels[static_cast<std::size_t>(ordnung[i])] < stufe) {
                ++i;
                continue;
            }
            std::size_t e = i;
            while (e < ordnung.size() && levels[static_cast<std::size_t>(ordnung[e])] >= stufe) ++e;
            std::reverse(ordnung.begin() + static_cast<std::ptrdiff_t>(i), ordnung.begin() + static_cast<std::ptrdiff_t>(e));
            i = e;
        }
    }
    return ordnung;
}

std::vector<ShapedGlyph> TextShaper::ShapeRun(std::span<const std::int32_t> codepoints, std::int32_t level,
                                              const schriften::TrueTypeFont::Zeiger& font, bool shape) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    const Formungsbudget::Rahmen budget(codepoints.size());
    // Per-thread work lists: a paragraph is shaped run by run, and each run would allocate its own.
    // Those of long runs are given back.
    thread_local std::vector<std::int32_t> karte, gefiltert, cluster;
    // The destructor also runs on the early return and when a shaper throws. The capacity of
    // `gefiltert` stands for all three lists.
    struct Zurueckgeben {
        ~Zurueckgeben() {
            constexpr std::size_t kGross = 4096;
            if (gefiltert.capacity() > kGross) karte = {}, gefiltert = {}, cluster = {};
        }
    } zurueckgeben;
    Filtere(codepoints, gefiltert, karte);
    std::vector<ShapedGlyph> aus;
    // Text made up of bidi controls alone yields no glyphs.
    if (gefiltert.empty()) return aus;
    const bool ungerade = (level & 1) != 0;
    cluster.clear();
    const auto eigene = Varianten(gefiltert, karte, font);
    // Follows Varianten, so that sequences are looked up by the code points of the text and not by
    // their mirrors.
    if (ungerade) Spiegele(gefiltert, *font);
    // Nominal glyphs with the variation sequences' own glyphs, before GSUB sees them.
    const auto nominal = [&](std::span<const std::int32_t> cps, std::size_t start) {
        // Nominal gives exactly one glyph per code point, so i counts both; `start` shifts it from
        // the script run to the filtered text, which `eigene` is indexed by.
        auto g = Nominal(cps, *font, cluster);
        if (!eigene.empty())
            for (std::size_t i = 0; i < g.size(); ++i)
                if (eigene[start + i] > 0) g[i] = eigene[start + i];
        return g;
    };
    for (const auto& lauf : ScriptItemizer::Itemize(gefiltert)) {
        const auto cps = std::span<const std::int32_t>(gefiltert).subspan(static_cast<std::size_t>(lauf.Start),
                                                                         static_cast<std::size_t>(lauf.Length));
        const std::size_t erste = aus.size();
        // The entries count from the start of the script run, so those of the previous run must
        // not remain.
        cluster.clear();
        std::vector<ShapedGlyph> glyphen;
        // Arabic and Hebrew at an even level take the generic path.
        Script script = lauf.Script;
        if ((script == Script::Arabic || script == Script::Hebrew) && !ungerade) script = Script::Common;
        // `shape` is heeded in the default branch only; the other branches do not look at it.
        switch (script) {
            case Script::Arabic:
                glyphen = MotorSpeicher::Arabic(font).ShapePositionedTracked(cps, &cluster);
                break;
            case Script::Devanagari: {
                const auto d = DevanagariShaper::For(font);
                glyphen = d.Positioned(d.ShapeTracked(cps, &cluster));
                break;
            }
            case Script::Tamil: glyphen = BrahmicShaper::For(BrahmicScript::Tamil, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Bengali: glyphen = BrahmicShaper::For(BrahmicScript::Bengali, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Malayalam:
                glyphen = BrahmicShaper::For(BrahmicScript::Malayalam, font).ShapePositionedTracked(cps, &cluster);
                break;
            case Script::Telugu: glyphen = BrahmicShaper::For(BrahmicScript::Telugu, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Kannada: glyphen = BrahmicShaper::For(BrahmicScript::Kannada, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Khmer: glyphen = BrahmicShaper::For(BrahmicScript::Khmer, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Myanmar: glyphen = BrahmicShaper::For(BrahmicScript::Myanmar, font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Thai: glyphen = ThaiShaper::For(font).ShapePositionedTracked(cps, &cluster); break;
            case Script::Hebrew: {
                auto g = nominal(cps, static_cast<std::size_t>(lauf.Start));
                // The cluster list goes along with the glyphs, because Nachbereite and
                // AssignClusters need one entry per glyph.
                if (auto* gsub = MotorSpeicher::Gsub(font)) gsub->ApplyInPlace(g, &cluster, kHebraeischGsub);
                glyphen = MitVorschub(g, *font);
                if (auto* gpos = MotorSpeicher::Gpos(font)) glyphen = gpos->Apply(std::move(glyphen), true, kHebraeischGpos);
                break;
            }
            default: {
                auto g = nominal(cps, static_cast<std::size_t>(lauf.Start));
                if (shape)
                    if (auto* gsub = MotorSpeicher::Gsub(font)) gsub->ApplyInPlace(g, &cluster, kGenerischGsub);
                // Advances are read after GSUB, since a substituted glyph has a width of its own,
                // and before positioning, which adjusts them.
                glyphen = MitVorschub(g, *font);
                if (shape) glyphen = Positioniere(std::move(glyphen), font, ungerade);
                break;
            }
        }
        // Has to precede AssignClusters: it may drop glyphs with their entries, and it still needs
        // the clusters as indices into the script run.
        Nachbereite(glyphen, cluster, cps, eigene, static_cast<std::size_t>(lauf.Start), *font);
        // Moving the first script run's glyphs spares a copy for text of one script; `erste` is 0
        // in that case.
        if (aus.empty()) aus = std::move(glyphen);
        else aus.insert(aus.end(), glyphen.begin(), glyphen.end());
        AssignClusters(aus, erste, cluster, karte, static_cast<std::size_t>(lauf.Start), codepoints);
    }
    return aus;
}

std::vector<ShapedGlyph> TextShaper::Position(std::span<const ShapedGlyph> glyphs, const schriften::TrueTypeFont::Zeiger& font,
                                              bool rightToLeft) {
    return Positioniere(std::vector<ShapedGlyph>(glyphs.begin(), glyphs.end()), font, rightToLeft);
}

std::vector<ShapedGlyph> TextShaper::Positioniere(std::vector<ShapedGlyph>&& glyphs, const schriften::TrueTypeFont::Zeiger& font,
                                                  bool rightToLeft) {
    // With a GPOS engine the result is final: the font's other kerning is not consulted, even if
    // GPOS holds no kerning for these glyphs.
    if (auto* gpos = MotorSpeicher::Gpos(font)) return gpos->Apply(std::move(glyphs), rightToLeft, kGenerischGpos);
    std::vector<ShapedGlyph> aus(std::move(glyphs));
    const auto kerning = font->Kerning.Hole(*font);
    if (!kerning) return aus;
    for (std::size_t i = 0; i + 1 < aus.size(); ++i) {
        // The glyphs are in reading order, so right to left the later glyph ends up on the left.
        // It is the first of the pair and its advance sets the gap: advances 500 and 600 with a
        // kerning of -40 become 500 and 560.
        if (rightToLeft) aus[i + 1].XAdvance += kerning->Between(aus[i + 1].Glyph, aus[i].Glyph);
        else aus[i].XAdvance += kerning->Between(aus[i].Glyph, aus[i + 1].Glyph);
    }
    return aus;
}

// Appends to `cluster` without clearing it; the indices count from the start of `codepoints`.
std::vector<std::int32_t> TextShaper::Nominal(std::span<const std::int32_t> codepoints, const schriften::TrueTypeFont& font,
                                              std::vector<std::int32_t>& cluster) {
    std::vector<std::int32_t> aus;
    aus.reserve(codepoints.size());
    cluster.reserve(cluster.size() + codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        aus.push_back(font.GidForCodepoint(codepoints[i]));
        cluster.push_back(static_cast<std::int32_t>(i));
    }
    return aus;
}

// Turns script run indices into input indices. With the script run at 3 and a local cluster of 1,
// the place in the filtered text is 4; if two controls were dropped before it, filteredToInput[4]
// is 6, and the glyph gets cluster 6.
void TextShaper::AssignClusters(std::vector<ShapedGlyph>& glyphs, std::size_t firstGlyph, const std::vector<std::int32_t>& cluster,
                                std::span<const std::int32_t> filteredToInput, std::size_t scriptRunStart,
                                std::span<const std::int32_t> unfiltered) {
    const std::size_t anzahl = glyphs.size() - firstGlyph;
    for (std::size_t i = firstGlyph; i < glyphs.size(); ++i) {
        // If the list does not match the glyphs, each glyph falls back to the script run's first
        // code point; negative entries count as 0.
        std::size_t lokal = cluster.size() == anzahl ? static_cast<std::size_t>(std::max(0, cluster[i - firstGlyph])) : 0;
        std::size_t stelle = scriptRunStart + lokal;
        if (stelle >= filteredToInput.size()) stelle = scriptRunStart;
        const std::int32_t quelle = filteredToInput[stelle];
        // A mark takes over the cluster of the glyph before it, so a chain of marks ends up with
        // its base's cluster. The first glyph of a script run keeps its own, as the glyph before
        // it belongs to another run.
        if (i > firstGlyph && IsCombining(unfiltered[static_cast<std::size_t>(quelle)]))
            glyphs[i].Cluster = glyphs[i - 1].Cluster;
        else
            glyphs[i].Cluster = quelle;
    }
}

std::vector<std::int32_t> TextShaper::FilterInvisibleFormatControls(std::span<const std::int32_t> codepoints,
                                                                    std::vector<std::int32_t>& filteredToInput) {
    std::vector<std::int32_t> aus;
    Filtere(codepoints, aus, filteredToInput);
    return aus;
}

// Fills two parallel lists, the code points kept and their input indices, which ascend. For A,
// 0x202B, B they are A, B and 0, 2. Clearing keeps the capacity, so lists that are passed in again
// need no new memory.
void TextShaper::Filtere(std::span<const std::int32_t> codepoints, std::vector<std::int32_t>& filtered,
                         std::vector<std::int32_t>& filteredToInput) {
    filtered.clear();
    filtered.reserve(codepoints.size());
    filteredToInput.clear();
    filteredToInput.reserve(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (IsInvisibleFormatControl(codepoints[i])) continue;
        filtered.push_back(codepoints[i]);
        filteredToInput.push_back(static_cast<std::int32_t>(i));
    }
}

// These controls take part in the bidi analysis in ShapeVisual, which sees the unfiltered text;
// once the levels are set, shaping can do without them.
bool TextShaper::IsInvisibleFormatControl(std::int32_t codepoint) {
    // The embedding, override and isolate controls (bidi classes LRE, RLE, PDF, LRO, RLO and LRI,
    // RLI, FSI, PDI) are exactly these two blocks; a range check spares the table lookup on every
    // code point shaped.
    return (codepoint >= 0x202A && codepoint <= 0x202E) || (codepoint >= 0x2066 && codepoint <= 0x2069);
}

bool TextShaper::IsCombining(std::int32_t codepoint) {
    // The zero width joiner is a format character and not a mark by category, so it is named here
    // to share the cluster of the glyph before it.
    if (codepoint == 0x200D) return true;
    // Values outside Unicode count as not combining and are kept from the category table.
    if (codepoint < 0 || codepoint > 0x10FFFF) return false;
    const auto k = GeneralCategoryTable::Of(codepoint);
    return k == GeneralCategory::Mn || k == GeneralCategory::Mc || k == GeneralCategory::Me;
}

}  // namespace orvane::ui
