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
#include <unordered_map>
#include <vector>

#include "schriften/ColorFont.h"
#include "schriften/ColorV1Fill.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/VariationAxis.h"
#include "ui/grafik/Brush.h"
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

    // ---- Colour glyphs (SchriftFarben.cpp) ----

    // 0 no colour layers, 1 COLR version 0, 2 COLR version 1; decided once.
    std::int32_t Farbart();
    // Pixel-per-em sizes of the bitmap strikes, above 0 and ascending; read once.
    const std::vector<std::int32_t>& Stufen();
    // The smallest strike of at least `groesse`, else the largest (0 without strikes).
    static std::int32_t Stufe(std::span<const std::int32_t> stufen, double groesse);
    // The bitmap of the strike chosen for `pixelsPerEm`, placed in design units; cached per strike
    // and glyph.
    bool TryGetFarbbild(std::uint32_t glyph, Farbbild& bild, double pixelsPerEm) override;
    // Whether the smallest strike holds a bitmap for the glyph.
    bool HatFarbbild(std::uint32_t glyph);
    // The glyph's colour layers (COLR version 1 flattened, or version 0 with the first palette);
    // a layer without a brush of its own paints with the text's brush. Cached per glyph.
    bool TryGetFarbebenen(std::uint32_t glyph, std::vector<Farbebene>& ebenen) override;
    static std::shared_ptr<Brush> Pinsel(const schriften::ColorV1Fill& fuellung);
    static Color Farbe(double r, double g, double b, double a);
    // NaN and values below 0 give 0, above 1 give 255; rounded to nearest, ties to even.
    static std::uint8_t Byte(double c);

private:
    using Ebenen = std::shared_ptr<const std::vector<Farbebene>>;
    Farbbild BaueFarbbild(std::uint64_t schluessel);
    Ebenen BaueFarbebenen(std::uint32_t glyph);
    Ebenen FarbebenenVon(std::uint32_t glyph);
    std::shared_ptr<const schriften::ColorFont::LayerMap> EbenenTabelle();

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

    // Colour caches: filled without holding a lock while computing; of two racing results the
    // first stored is kept.
    std::atomic<std::int32_t> farbart_{-1};
    std::atomic<std::shared_ptr<const std::vector<std::int32_t>>> stufen_;
    std::atomic<const std::vector<std::int32_t>*> stufenZeiger_{nullptr};
    std::atomic<std::shared_ptr<const schriften::ColorFont::LayerMap>> ebenenTabelle_;
    std::mutex farbSperre_;
    std::unordered_map<std::uint64_t, Farbbild> farbbilder_;
    std::unordered_map<std::uint32_t, Ebenen> farbebenen_;
};

}  // namespace orvane::ui
