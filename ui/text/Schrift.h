#pragma once

// One font face as the text stack uses it: the parsed font plus matching attributes, vertical
// metrics in ems, outlines read once and kept, and cached shaping. It is the glyph typeface
// that glyph runs carry to the rasteriser. Outlines, advances and shaping results stay in design
// units of `UnitsPerEm`.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/VariationAxis.h"
#include "ui/grafik/IGlyphTypeface.h"
#include "ui/text/Formungsspeicher.h"

namespace orvane::ui {

class Schrift : public IGlyphTypeface, public std::enable_shared_from_this<Schrift> {
public:
    using Zeiger = std::shared_ptr<Schrift>;
    using Achsenwerte = std::map<std::string, double>;

    // `basis` and `achswerte` are both given for a variable-font instance, both absent for a
    // face read from a file. `halter` keeps the memory the font reads alive (a mapping or a
    // buffer), as long as the face lives.
    Schrift(schriften::TrueTypeFont::Zeiger font, Zeiger basis = nullptr,
            std::optional<Achsenwerte> achswerte = std::nullopt, std::shared_ptr<const void> halter = nullptr);

    // Face `index` of font-file bytes; the bytes must outlive the face unless `halter` owns them.
    static Zeiger Laden(std::span<const std::uint8_t> bytes, std::int32_t index,
                        std::shared_ptr<const void> halter = nullptr);
    static std::int32_t AnzahlInSammlung(std::span<const std::uint8_t> bytes);
    static bool IstSammlung(std::span<const std::uint8_t> bytes);
    // Empty when the table is missing, empty or outside the font's bytes.
    static std::span<const std::uint8_t> Tabelle(const schriften::TrueTypeFont& font, const std::string& tag);

    bool KannZeichnen(std::int32_t codepoint);
    bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) override;
    double UnitsPerEm() const override { return Font->UnitsPerEm; }
    // Glyphs in visual order, design units; direction 0 left to right, 1 right to left. A cached
    // result is the same array every time.
    Formungsspeicher::Ergebnis Forme(std::span<const std::int32_t> codepoints, std::int32_t richtung);
    // The hollow box that stands in for a glyph 0 without outline.
    std::shared_ptr<PathGeometry> NotdefKasten() const;

    const schriften::TrueTypeFont::Zeiger Font;
    const std::string Familie;
    const std::string Stil;
    std::int32_t Gewicht = 400;
    std::int32_t Breitenklasse = 5;
    bool Kursiv = false;
    double Aufstieg = 0, Abstieg = 0, Zeilenluecke = 0;
    const Zeiger Basis;
    const Achsenwerte& Achswerte() const { return *achswerte_; }

    // ---- Variable fonts (SchriftVarianten.cpp) ----

    // The variation axes; an instance answers with its base face's. Read once.
    const std::vector<schriften::VariationAxis>& Achsen();
    // The static instance at these axis values, made from the base face and cached while someone
    // holds it (at most 64 entries);
    // the face itself when no value differs from its default or the instance cannot be made.
    Zeiger Instanz(const Achsenwerte& werte);
    // The axis values of a matching request, for the axes this face has.
    Achsenwerte AchswerteFuer(std::int32_t gewicht, std::int32_t breitenklasse, bool kursiv);
    // The "wdth" percentage of a width class 1..9 (others clamped), and the nearest class of one.
    static double BreiteInProzent(std::int32_t breitenklasse);
    static std::int32_t BreiteAusProzent(double prozent);

private:
    std::shared_ptr<PathGeometry> LeseUmriss(std::int32_t glyph);
    std::vector<ShapedGlyph> FormeNeu(std::span<const std::int32_t> codepoints, std::int32_t richtung) const;

    std::shared_ptr<const Achsenwerte> achswerte_;
    std::once_flag achsenGelesen_;
    std::vector<schriften::VariationAxis> achsen_;
    std::mutex instanzSperre_;
    // Weak: an instance holds its base face, so a strong entry would keep both alive for ever.
    std::map<std::string, std::weak_ptr<Schrift>> instanzen_;
    std::shared_ptr<const void> halter_;
    schriften::GlyphBoundsReader leser_;
    std::mutex umrissSperre_;
    std::once_flag tabelleAngelegt_;
    std::unique_ptr<std::atomic<std::shared_ptr<PathGeometry>>[]> umrisse_;
    Formungsspeicher formungen_;
};

}  // namespace orvane::ui
