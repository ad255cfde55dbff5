#pragma once
// Coverage masks of glyphs drawn without rotation or skew, keyed by typeface, glyph, scale and a
// quarter-pixel horizontal phase, in a least-recently-used list with a byte budget (each mask
// costs its coverage bytes + 128). Not thread-safe.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>
#include "ui/grafik/Akkumulator.h"
#include "ui/grafik/GlyphMaske.h"
#include "ui/grafik/Glyphenumfang.h"
#include "ui/grafik/Konturen.h"

namespace orvane::ui {

class Glyphencache {
public:
    static constexpr std::int64_t Standardbudget = 4194304;
    static constexpr std::int32_t Zusatzkosten = 128;
    static constexpr std::int32_t HoechsteGroesse = 512;

    explicit Glyphencache(std::int64_t budget = Standardbudget);

    void Leere();
    // None means: fill the outline instead (too large, or above 256 pixels per em).
    std::shared_ptr<const GlyphMaske> Hole(const std::shared_ptr<IGlyphTypeface>& schrift, std::int32_t glyphe,
                                           std::int32_t stufeX, double sx, double sy);
    std::shared_ptr<GlyphMaske> Rastere(const GlyphSchluessel& schluessel);

    std::int64_t Budget() const { return budget_; }
    std::int64_t Belegt() const { return belegt_; }
    std::size_t Anzahl() const { return liste_.size(); }
    // Masks built so far, for callers that check reuse.
    std::int64_t Gerastert() const { return gerastert_; }
    // The boxes of glyphs, so walkers can skip those outside the clip before the lookup.
    Glyphenumfang& Umfang() { return umfang_; }

private:
    using Liste = std::list<std::shared_ptr<GlyphMaske>>;
    // A direct-mapped front of the map by glyph and phase, compared without touching the
    // typeface's reference count; an entry names a list element and goes with it.
    struct Vorne {
        bool Belegt = false;
        const IGlyphTypeface* Schrift = nullptr;
        std::int32_t Glyphe = 0;
        std::int32_t StufeX = 0;
        double Sx = 0;
        double Sy = 0;
        Liste::iterator Eintrag{};
    };
    static constexpr std::size_t VorneAnzahl = 256;
    static std::size_t Platz(std::int32_t glyphe, std::int32_t stufeX) {
        return (static_cast<std::size_t>(glyphe) * 4 + static_cast<std::size_t>(stufeX)) % VorneAnzahl;
    }

    std::unordered_map<GlyphSchluessel, Liste::iterator> karte_;
    Liste liste_;
    std::array<Vorne, VorneAnzahl> vorne_{};
    std::int64_t budget_;
    std::int64_t belegt_ = 0;
    std::int64_t gerastert_ = 0;
    Glyphenumfang umfang_;
    Akkumulator akku_{1024};
    Konturen konturen_;
    std::vector<float> zeile_ = std::vector<float>(64);
};

}  // namespace orvane::ui
