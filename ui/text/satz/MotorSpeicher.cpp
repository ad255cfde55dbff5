#include "ui/text/satz/MotorSpeicher.h"

#include <unordered_map>

#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {

struct Platz {
    std::weak_ptr<const schriften::TrueTypeFont> Font;
    MotorSpeicher::Eintrag Eintrag;
};

thread_local std::unordered_map<const schriften::TrueTypeFont*, Platz> plaetze;

}  // namespace

MotorSpeicher::Eintrag& MotorSpeicher::Hole(const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    auto it = plaetze.find(font.get());
    // Same address and owner, same font: a live entry (the caller holds it). Otherwise the old font
    // at that address died.
    if (it != plaetze.end() && !it->second.Font.owner_before(font) && !font.owner_before(it->second.Font))
        return it->second.Eintrag;
    // Fonts are added rarely (once per font and thread), so the sweep costs little and no dead
    // font's engines outlive the next font.
    Fege();
    return plaetze.emplace(font.get(), Platz{font, {}}).first->second.Eintrag;
}

GsubEngine* MotorSpeicher::Gsub(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.GsubGebaut) {
        e.Gsub = GsubEngine::Build(font);
        e.GsubGebaut = true;
    }
    return e.Gsub.get();
}

GposEngine* MotorSpeicher::Gpos(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.GposGebaut) {
        e.Gpos = GposEngine::Build(font);
        e.GposGebaut = true;
    }
    return e.Gpos.get();
}

const ArabicShaper& MotorSpeicher::Arabic(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.ArabicGebaut) {
        e.Arabic = std::make_shared<const ArabicShaper>(ArabicShaper::For(font));
        e.ArabicGebaut = true;
    }
    return *e.Arabic;
}

std::shared_ptr<const MarkPositioning> MotorSpeicher::Marken(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.MarkenGebaut) {
        e.Marken = MarkPositioning::Build(*font);
        e.MarkenGebaut = true;
    }
    return e.Marken;
}

const schriften::VariationSelectorMap* MotorSpeicher::Varianten(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.VariantenGebaut) {
        e.Varianten = schriften::VariationSelectorMap::Build(*font);
        e.VariantenGebaut = true;
    }
    return e.Varianten.get();
}

std::size_t MotorSpeicher::Groesse() {
    Fege();
    return plaetze.size();
}

void MotorSpeicher::Fege() {
    std::erase_if(plaetze, [](const auto& p) { return p.second.Font.expired(); });
}

}  // namespace orvane::ui
