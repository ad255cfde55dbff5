#pragma once

// The read-only text element: one paragraph of `Text` laid out with the text stack and drawn
// with the effective foreground. Without wrapping a text that is too wide can be shortened with
// "…" at its end or by path shortening. The layout is cached and reused while its inputs are
// unchanged; an unwrapped left-starting text that fits keeps its layout for any wider width.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Inline.h"
#include "ui/controls/InlineCollection.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/TextTrimming.h"
#include "ui/controls/TextWrapping.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/text/TextAbschnitt.h"
#include "ui/text/TextAusrichtung.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class Hyperlink;
class TextBlock_Verweisflaeche;

class TextBlock : public FrameworkElement {
    ORVANE_UI_TYP(TextBlock, FrameworkElement)

public:
    TextBlock();

    static const OrvanePropertyVon<std::string>* TextProperty();
    static const OrvanePropertyVon<ui::TextWrapping>* TextWrappingProperty();
    static const OrvanePropertyVon<ui::TextTrimming>* TextTrimmingProperty();
    static const OrvanePropertyVon<TextAusrichtung>* TextAlignmentProperty();

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* ForegroundProperty() { return TextElement::ForegroundProperty(); }
    static const OrvanePropertyVon<std::string>* FontFamilyProperty() { return TextElement::FontFamilyProperty(); }
    static const OrvanePropertyVon<double>* FontSizeProperty() { return TextElement::FontSizeProperty(); }
    static const OrvanePropertyVon<std::int32_t>* FontWeightProperty() { return TextElement::FontWeightProperty(); }
    static const OrvanePropertyVon<ui::FontStyle>* FontStyleProperty() { return TextElement::FontStyleProperty(); }
    static const OrvanePropertyVon<std::int32_t>* FontStretchProperty() { return TextElement::FontStretchProperty(); }
    static const OrvanePropertyVon<std::string>* FontVariationsProperty() { return TextElement::FontVariationsProperty(); }

    std::string Text() const { return GetValue(TextProperty()); }
    void SetzeText(std::string text) { SetValue(TextProperty(), std::move(text)); }

    // The text as displayed: a shortened text with its ellipsis.
    std::string Inhalt() const;
    const TextLayout* Setze(double breite);
    // The layout of the last measure or arrange, or none.
    const TextLayout* AktuellesLayout() const { return layout_ ? &*layout_ : nullptr; }
    bool LinksBuendig(TextAusrichtung ausrichtung) const;
    TextFormatierer Formatierer() const;

    static constexpr int HoechstVerweise = 1000;

    InlineCollection& Inlines() { return inlines_; }
    // Called by inlines when the inline content changed.
    void InlinesGeaendert();
    std::shared_ptr<Brush> VerweisFarbe(Hyperlink& verweis);
    const std::vector<std::shared_ptr<TextBlock_Verweisflaeche>>& Verweisflaechen() const { return flaechen_; }
    const std::vector<Laufeintrag>& Laeufe() const { return laeufe_; }
    void FokusWeiter(std::uint64_t durchgang);

    // How many paragraphs were laid out, for the cache tests.
    int Layouts() const { return layouts_; }

    void OnRender(DrawingContext& dc) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    bool BleibtUngespiegelt() const override { return true; }
    void SchreibrichtungGeaendert() override;

private:
    struct Ergebnis {
        TextLayout Layout;
        std::string Text;
    };
    TextLayout lege(const TextFormatierer& f, const std::string& text, const Schrift::Zeiger& schrift,
                    TextAusrichtung ausrichtung, double groesse, double maxBreite);
    Ergebnis Kuerze(const TextFormatierer& f, const std::string& text, const Schrift::Zeiger& schrift, double groesse,
                    double breite);
    Ergebnis KuerzePfad(const TextFormatierer& f, const std::string& text, const Schrift::Zeiger& schrift,
                        double groesse, double breite);

    const TextLayout* SetzeInlines(double breite);
    void AktualisiereVerweise(double breite, double hoehe);
    void EntferneFlaeche(const std::shared_ptr<TextBlock_Verweisflaeche>& flaeche);

    InlineCollection inlines_{this, nullptr};
    std::vector<Laufeintrag> laeufe_;
    std::vector<TextAbschnitt> abschnitte_;
    std::int64_t version_ = 0, layoutVersion_ = -1;
    Schriftbibliothek* layoutBibliothek_ = nullptr;
    std::vector<std::shared_ptr<Brush>> pinsel_;
    std::vector<std::shared_ptr<TextBlock_Verweisflaeche>> flaechen_, neue_;
    std::uint64_t durchgang_ = 0;
    std::uint64_t layoutStand_ = 0, gebautStand_ = 0;
    double gebautBreite_ = -1, gebautHoehe_ = -1;
    bool ueberlaufGemeldet_ = false;

    std::optional<TextLayout> layout_;
    std::string angezeigt_, quelle_;
    Schrift::Zeiger schrift_;
    double groesse_ = 0;
    double breite_ = std::numeric_limits<double>::quiet_NaN();
    TextAusrichtung ausrichtung_ = TextAusrichtung::Anfang;
    ui::TextWrapping umbruch_ = ui::TextWrapping::NoWrap;
    ui::TextTrimming kuerzung_ = ui::TextTrimming::None;
    int layouts_ = 0;
};

}  // namespace orvane::ui
