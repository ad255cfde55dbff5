#include "ui/text/satz/MotorSpeicher.h"

#include <unordered_map>

#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {

struct Platz {
    std::weak_ptr<const schriften::TrueTypeFont> Font;
    MotorSpeicher::Eintrag Eintrag;
};

struct Speicher {
    std::unordered_map<const schriften::TrueTypeFont*, Platz> Plaetze;
    std::size_t Fegen = 16;

    void Fege() {
        std::erase_if(Plaetze, [](const auto& p) { return p.second.Font.expired(); });
        Fegen = std::max<std::size_t>(16, 2 * Plaetze.size());
    }
};

thread_local Speicher speicher;

}  // namespace

MotorSpeicher::Eintrag& MotorSpeicher::Hole(const schriften::TrueTypeFont::Zeiger& font) {
    if (!font) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font");
    auto& s = speicher;
    auto it = s.Plaetze.find(font.get());
    if (it != s.Plaetze.end()) {
        // Same address, other font: the old one died and its entry with it.
        const auto alt = it->second.Font.lock();
        if (alt == font) return it->second.Eintrag;
        s.Plaetze.erase(it);
    }
    if (s.Plaetze.size() >= s.Fegen) s.Fege();
    return s.Plaetze.emplace(font.get(), Platz{font, {}}).first->second.Eintrag;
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

const schriften::VariationSelectorMap* MotorSpeicher::Varianten(const schriften::TrueTypeFont::Zeiger& font) {
    Eintrag& e = Hole(font);
    if (!e.VariantenGebaut) {
        e.Varianten = schriften::VariationSelectorMap::Build(*font);
        e.VariantenGebaut = true;
    }
    return e.Varianten.get();
}

std::size_t MotorSpeicher::Groesse() {
    speicher.Fege();
    return speicher.Plaetze.size();
}

}  // namespace orvane::ui
