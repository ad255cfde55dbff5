/*
 * Turns a run of code points into glyphs in three steps: split vowel signs are replaced by their
 * parts, the result goes to the inherited syllable shaper, and the positioned variant then places
 * the glyphs. Shapers come from For, which sets the script, the engines and the feature list that
 * the later steps read. Beside the code points runs a source list, so each part still points to
 * the input character it came from.
 */
#include "ui/text/satz/BrahmicShaper.h"

#include "plattform/Fehler.h"
#include "ui/text/satz/MotorSpeicher.h"

namespace orvane::ui {

namespace {

// One split vowel sign. Anzahl tells how many slots of Teile count; in two-part entries the third
// slot is 0 and must not be shaped.
struct Zerlegung {
    BrahmicScript Script;
    std::int32_t Zeichen;
    std::int32_t Teile[3];
    std::size_t Anzahl;
};

constexpr Zerlegung kZerlegungen[] = {
    {BrahmicScript::Tamil, 0x0BCA, {0x0BC6, 0x0BBE}, 2},         {BrahmicScript::Tamil, 0x0BCB, {0x0BC7, 0x0BBE}, 2},
    {BrahmicScript::Tamil, 0x0BCC, {0x0BC6, 0x0BD7}, 2},         {BrahmicScript::Bengali, 0x09CB, {0x09C7, 0x09BE}, 2},
    {BrahmicScript::Bengali, 0x09CC, {0x09C7, 0x09D7}, 2},       {BrahmicScript::Malayalam, 0x0D4A, {0x0D46, 0x0D3E}, 2},
    {BrahmicScript::Malayalam, 0x0D4B, {0x0D47, 0x0D3E}, 2},     {BrahmicScript::Malayalam, 0x0D4C, {0x0D46, 0x0D57}, 2},
    {BrahmicScript::Telugu, 0x0C48, {0x0C46, 0x0C56}, 2},        {BrahmicScript::Kannada, 0x0CC0, {0x0CBF, 0x0CD5}, 2},
    {BrahmicScript::Kannada, 0x0CC7, {0x0CC6, 0x0CD5}, 2},       {BrahmicScript::Kannada, 0x0CC8, {0x0CC6, 0x0CD6}, 2},
    {BrahmicScript::Kannada, 0x0CCA, {0x0CC6, 0x0CC2}, 2},       {BrahmicScript::Kannada, 0x0CCB, {0x0CC6, 0x0CC2, 0x0CD5}, 3},
};

}  // namespace

const std::vector<std::string>& BrahmicShaper::GsubFeatures() {
    static const std::vector<std::string> f = {"ccmp", "locl", "nukt", "akhn", "rkrf", "blwf", "half", "pstf", "vatu",
                                               "cjct", "pres", "abvs", "blws", "psts", "haln", "calt", "clig"};
    return f;
}

BrahmicShaper BrahmicShaper::For(BrahmicScript script, const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    BrahmicShaper s;
    s.script_ = script;
    s.font_ = font;
    s.gsub_ = MotorSpeicher::Gsub(font);
    s.gpos_ = MotorSpeicher::Gpos(font);
    s.features_ = &GsubFeatures();
    // Only Bengali sets these two; the other scripts keep the values the base class starts with.
    if (script == BrahmicScript::Bengali) {
        s.ra_ = Ra;
        s.virama_ = Virama;
    }
    return s;
}

std::span<const std::int32_t> BrahmicShaper::Decomposition(std::int32_t cp) const {
    // The script must match as well as the character. The returned span points into the static
    // table, so it stays valid after the shaper is gone.
    for (const auto& z : kZerlegungen)
        if (z.Script == script_ && z.Zeichen == cp) return {z.Teile, z.Anzahl};
    return {};
}

std::vector<std::int32_t> BrahmicShaper::ShapeTracked(std::span<const std::int32_t> codepoints,
                                                      std::vector<std::int32_t>* cluster) const {
    std::vector<std::int32_t> cps, quelle;
    cps.reserve(codepoints.size() + 4);
    quelle.reserve(codepoints.size() + 4);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const auto teile = Decomposition(codepoints[i]);
        if (teile.empty()) {
            cps.push_back(codepoints[i]);
            quelle.push_back(static_cast<std::int32_t>(i));
        }
        // Every part gets the index of the original character: Tamil U+0BCA at index 3 becomes
        // U+0BC6, U+0BBE with sources 3, 3. For an empty decomposition this loop does nothing, as
        // the character was already copied above.
        for (std::int32_t t : teile) {
            cps.push_back(t);
            quelle.push_back(static_cast<std::int32_t>(i));
        }
    }
    return ShapeSyllables(cps, quelle, cluster);
}

std::vector<ShapedGlyph> BrahmicShaper::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                               std::vector<std::int32_t>* cluster) const {
    return Positioned(ShapeTracked(codepoints, cluster));
}

}  // namespace orvane::ui
