#pragma once

// A light single-line text for places that draw many short texts (calendar cells, segments of
// date fields). The text lives in a fixed UTF-16 buffer of at most 4,096 units; line breaks and
// tabs become spaces. A left-to-right text of simple Latin, punctuation and currency characters
// that the font maps completely is drawn from one reusable glyph run of its own (the fast path);
// anything else is laid out once as a whole by the text formatter (the full path). A text wider
// than its arranged width is cut at the end with "…", which is drawn even when the font lacks it.
// The element is never mirrored: right-to-left text goes through the formatter instead.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/GlyphRun.h"
#include "ui/text/Schrift.h"
#include "ui/text/TextAusrichtung.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class Schriftbibliothek;

class Zelltext : public FrameworkElement {
    ORVANE_UI_TYP(Zelltext, FrameworkElement)

public:
    static constexpr std::int32_t Hoechstlaenge = 4096;

    Zelltext();

    // `Blocksatz` is refused: a single line has nothing to justify.
    static const OrvanePropertyVon<TextAusrichtung>* TextAlignmentProperty();

    // Takes `anzahl` UTF-16 units; writes the buffer only from the first unit that differs.
    void SetzeText(const char16_t* zeichen, std::int32_t anzahl);
    void SetzeText(std::u16string_view text) { SetzeText(text.data(), static_cast<std::int32_t>(text.size())); }
    const std::string& Text() const;

    std::int32_t Laenge() const { return laenge_; }
    std::int32_t Version() const { return version_; }
    // What the last preparation and trimming decided, for the tests and the benchmark.
    bool Schnellweg() const { return schnell_; }
    double Inhaltsbreite() const { return inhaltsbreite_; }
    bool Gekuerzt() const { return gekuerzt_; }
    std::int32_t SichtbareAnzahl() const { return sichtbar_; }
    double SichtbareBreite() const { return sichtbareBreite_; }

    // U+0020–U+007E, U+00A0–U+024F except the soft hyphen, U+2010–U+2027 and U+20A0–U+20CF.
    static bool IstEinfach(char16_t c);

    void OnRender(DrawingContext& dc) override;
    bool BleibtUngespiegelt() const override { return true; }
    void SchreibrichtungGeaendert() override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    bool Bereite();
    bool VersucheSchnellweg();
    void Kuerze(double breite);
    void KuerzeSchnell(double breite);
    void KuerzeVoll(double breite);
    double Ellipsenbreite();
    const TextLayout& Ellipsenlayout();
    TextLayout Lege(const std::string& text) const;
    std::string Utf8(std::int32_t von, std::int32_t bis) const;

    std::vector<char16_t> puffer_;
    std::int32_t laenge_ = 0;
    std::int32_t version_ = 0;
    std::int32_t bereitet_ = -1;
    mutable std::optional<std::string> text_;

    Schrift::Zeiger schrift_;
    double groesse_ = 0;
    std::shared_ptr<Schriftbibliothek> bibliothek_;

    bool schnell_ = false;
    std::vector<std::uint32_t> glyphen_;
    std::vector<Point> orte_;
    std::vector<std::uint32_t> zeichenGlyphen_;
    std::vector<Point> zeichenOrte_;
    std::shared_ptr<GlyphRun> lauf_;
    double vorschub_ = 0;
    double inhaltsbreite_ = 0;
    std::optional<TextLayout> layout_;
    double grundlinie_ = 0;
    double zeilenhoehe_ = 0;
    std::uint32_t ellipsenGlyphe_ = 0;
    double ellipsenVorschub_ = 0;
    std::optional<TextLayout> ellipse_;

    double letzteBreite_;
    bool gekuerzt_ = false;
    std::int32_t sichtbar_ = 0;
    double sichtbareBreite_ = 0;
    std::optional<TextLayout> kurzlayout_;
};

}  // namespace orvane::ui
