/*
 * Cuts text into syllables, turns each into glyph ids and gives the glyphs advances and offsets.
 * ShapeSyllables walks the text with SyllableEnd, hands each slice to ShapeSyllable and records
 * one cluster value for every glyph that came out; Positioned then takes the finished glyph list.
 * Either engine may be null: nominal glyphs or plain advances then stand. font_ has to be set
 * before shaping, and features_ too when there is a GSUB engine.
 */
#include "ui/text/satz/SilbenShaper.h"

#include "ui/text/satz/IndicCategory.h"

namespace orvane::ui {

namespace {

// The low six bits are the syllabic category; ShapeSyllable reads the position of a vowel sign
// from the bits above them.
std::int32_t Kategorie(std::int32_t cp) { return IndicCategory::Raw(cp) & 0x3F; }

constexpr std::int32_t kConsonant = 1, kConsonantDead = 2, kPlaceholder = 3, kVowel = 14, kVowelIndependent = 15,
                       kVowelDependent = 16, kNukta = 20, kLeft = 1;

}  // namespace

bool SilbenShaper::IsConsonant(std::int32_t cp) {
    const std::int32_t k = Kategorie(cp);
    return k == 1 || k == 2 || k == 3 || k == 6 || k == 7;
}

bool SilbenShaper::IsVirama(std::int32_t cp) {
    const std::int32_t k = Kategorie(cp);
    return k == 17 || k == 18 || k == 19;
}

bool SilbenShaper::IsSyllableTail(std::int32_t cp) {
    switch (Kategorie(cp)) {
        case 16: case 20: case 21: case 22: case 24: case 25: case 26: case 27: return true;
        default: return false;
    }
}

// `start` must lie inside the text. Categories 1, 19, 1, 16 from start 0: the virama with a
// consonant after it moves i from 1 to 3, the vowel sign moves it to 4, and 4 is returned.
std::int32_t SilbenShaper::SyllableEnd(std::span<const std::int32_t> cps, std::int32_t start) {
    const auto n = static_cast<std::int32_t>(cps.size());
    auto at = [&](std::int32_t i) { return cps[static_cast<std::size_t>(i)]; };
    const std::int32_t c = Kategorie(at(start));
    std::int32_t i = start + 1;
    if (c == kConsonant || c == kConsonantDead || c == kPlaceholder) {
        if (i < n && Kategorie(at(i)) == kNukta) ++i;
        while (i < n && IsVirama(at(i))) {
            if (i + 1 < n && IsConsonant(at(i + 1))) {
                i += 2;
                if (i < n && Kategorie(at(i)) == kNukta) ++i;
            } else {
                // A virama without a consonant after it still belongs to the syllable but ends the
                // consonant chain; tail signs may follow.
                ++i;
                break;
            }
        }
    } else if (c != kVowel && c != kVowelIndependent) {
        // Anything else stands alone. The end is past `start` in every case, which keeps the loop
        // in ShapeSyllables moving.
        return start + 1;
    }
    while (i < n && IsSyllableTail(at(i))) ++i;
    return std::max(i, start + 1);
}

void SilbenShaper::ShapeSyllable(std::span<const std::int32_t> cps, std::int32_t start, std::int32_t end,
                                 std::vector<std::int32_t>& glyphs) const {
    // Per-thread work lists: a run shapes many short syllables, and each would allocate its own.
    thread_local std::vector<std::int32_t> arbeit, neu, rest, g;
    arbeit.assign(cps.begin() + start, cps.begin() + end);
    std::int32_t reph = -1;
    if (ra_ >= 0 && gsub_ != nullptr && arbeit.size() >= 3 && arbeit[0] == ra_ && IsVirama(arbeit[1]) &&
        IsConsonant(arbeit[2])) {
        static const std::string rphf[] = {"rphf"};
        const std::int32_t paar[] = {font_->GidForCodepoint(ra_), font_->GidForCodepoint(virama_)};
        const auto aus = gsub_->ApplyTracked(paar, nullptr, rphf);
        // One glyph out of two means the font formed the reph. Otherwise Ra and virama stay in the
        // work list and are shaped like the rest.
        if (aus.size() == 1) {
            reph = aus[0];
            arbeit.erase(arbeit.begin(), arbeit.begin() + 2);
        }
    }
    // Left-positioned vowel signs after the first consonant move in front of it, in their order.
    for (std::size_t k = 0; k < arbeit.size(); ++k) {
        if (!IsConsonant(arbeit[k])) continue;
        neu.assign(arbeit.begin(), arbeit.begin() + static_cast<std::ptrdiff_t>(k));
        rest.clear();
        for (std::size_t j = k + 1; j < arbeit.size(); ++j) {
            const std::int32_t roh = IndicCategory::Raw(arbeit[j]);
            ((roh & 0x3F) == kVowelDependent && (roh >> 6) == kLeft ? neu : rest).push_back(arbeit[j]);
        }
        // `neu` is longer than k only if a left sign was found. For consonant, right sign, left
        // sign, `neu` holds the left sign and `rest` the right one, so the order becomes left
        // sign, consonant, right sign.
        if (neu.size() > k) {
            neu.push_back(arbeit[k]);
            neu.insert(neu.end(), rest.begin(), rest.end());
            arbeit.swap(neu);
        }
        break;
    }
    g.clear();
    for (std::int32_t cp : arbeit) g.push_back(font_->GidForCodepoint(cp));
    if (gsub_ != nullptr)
        for (const auto& tag : *features_) gsub_->ApplyInPlace(g, nullptr, std::span<const std::string>(&tag, 1));
    glyphs.insert(glyphs.end(), g.begin(), g.end());
    if (reph >= 0) glyphs.push_back(reph);
}

std::vector<std::int32_t> SilbenShaper::ShapeSyllables(std::span<const std::int32_t> cps, std::span<const std::int32_t> quelle,
                                                       std::vector<std::int32_t>* cluster) const {
    std::vector<std::int32_t> glyphen;
    const auto n = static_cast<std::int32_t>(cps.size());
    for (std::int32_t s = 0; s < n;) {
        const std::int32_t e = SyllableEnd(cps, s);
        const std::size_t vorher = glyphen.size();
        ShapeSyllable(cps, s, e, glyphen);
        const std::int32_t c = quelle.empty() ? s : quelle[static_cast<std::size_t>(s)];
        // Substitution changes the number of glyphs, so the count comes from the growth of the
        // list and not from the syllable's length.
        if (cluster != nullptr) cluster->insert(cluster->end(), glyphen.size() - vorher, c);
        s = e;
    }
    return glyphen;
}

const std::vector<std::string>& SilbenShaper::GposFeatures() {
    static const std::vector<std::string> f = {"dist", "abvm", "blwm", "mark", "mkmk"};
    return f;
}

std::vector<ShapedGlyph> SilbenShaper::Positioned(std::span<const std::int32_t> glyphs) const {
    std::vector<ShapedGlyph> aus;
    aus.reserve(glyphs.size());
    for (std::int32_t g : glyphs) aus.push_back({g, font_->AdvanceWidth(g), 0, 0, 0});
    if (gpos_ != nullptr) aus = gpos_->Apply(aus, false, GposFeatures());
    return aus;
}

}  // namespace orvane::ui
