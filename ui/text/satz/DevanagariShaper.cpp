/*
 * Sets up the shared syllable shaper with the Devanagari letters, engines and feature list, and
 * hands runs to it unchanged. For must create the shaper, since it fills the fields that shaping
 * reads.
 */
#include "ui/text/satz/DevanagariShaper.h"

#include "plattform/Fehler.h"
#include "ui/text/satz/MotorSpeicher.h"

namespace orvane::ui {

const std::vector<std::string>& DevanagariShaper::GsubFeatures() {
    static const std::vector<std::string> f = {"ccmp", "locl", "nukt", "akhn", "rkrf", "blwf", "abvf", "half", "pstf",
                                               "vatu", "cjct", "pres", "abvs", "blws", "psts", "haln", "calt", "clig"};
    return f;
}

DevanagariShaper DevanagariShaper::For(const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    DevanagariShaper s;
    s.font_ = font;
    s.gsub_ = MotorSpeicher::Gsub(font);
    s.gpos_ = MotorSpeicher::Gpos(font);
    s.features_ = &GsubFeatures();
    s.ra_ = 0x0930;
    s.virama_ = 0x094D;
    return s;
}

std::vector<std::int32_t> DevanagariShaper::ShapeTracked(std::span<const std::int32_t> codepoints,
                                                         std::vector<std::int32_t>* cluster) const {
    // Nothing is decomposed beforehand, so code point indices already are the input indices and no
    // source list is passed.
    return ShapeSyllables(codepoints, {}, cluster);
}

}  // namespace orvane::ui
