/*
 * Builds a fixed scene with enough rows to scroll and small parts that can be changed one at a
 * time, so that drawing and partial redraws can be exercised. Baue assembles the tree and returns
 * handles to the parts a caller drives: circle, caret, list and rows. The small element classes
 * report fixed or nearly fixed sizes and paint themselves, which keeps the layout independent of
 * the text and row number. Changes of colour or pointer state go through InvalidateVisual and
 * leave the layout alone.
 */
#pragma once

// The form the host tests, the probe program and the host benchmark draw: a white 1280 × 800
// window titled "Formular" with a header of panels (an ellipse, a DejaVu Sans line, a caret that
// blinks by changing its visibility) above a scroll viewer of 1,000 rows that light up under the
// pointer.

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/Window.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Ellipse.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

namespace orvane::ui::test {

// Splits 0xAARRGGBB into bytes, the casts dropping the higher bits: 0xFFE53E3E becomes alpha 255,
// red 229, green 62, blue 62. Each call makes a new brush.
inline std::shared_ptr<SolidColorBrush> Farbe(std::uint32_t argb) {
    return std::make_shared<SolidColorBrush>(Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
                                                   static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

// A plain element of fixed size filled with one colour.
class Flaeche : public FrameworkElement {
    ORVANE_UI_TYP(Flaeche, FrameworkElement)

public:
    Flaeche(double w, double h, std::shared_ptr<Brush> pinsel) : groesse_{w, h}, pinsel_(std::move(pinsel)) {}
    // The size does not depend on the brush, so a redraw is enough and no new measuring is asked
    // for.
    void SetzePinsel(std::shared_ptr<Brush> pinsel) {
        pinsel_ = std::move(pinsel);
        InvalidateVisual();
    }

protected:
    Groesse MeasureOverride(double, double) override { return groesse_; }
    void OnRender(DrawingContext& dc) override { dc.DrawRectangle(pinsel_, nullptr, 0, 0, Lage().Width, Lage().Height); }

private:
    Groesse groesse_;
    std::shared_ptr<Brush> pinsel_;
};

// One line of text in DejaVu Sans, formatted once.
class Textzeile : public FrameworkElement {
    ORVANE_UI_TYP(Textzeile, FrameworkElement)

public:
    Textzeile(const std::string& text, double groesse) {
        // One library serves all text lines, built when the first one is constructed. It looks in
        // a single font directory, so other installed fonts do not influence the picture.
        static Schriftbibliothek bibliothek(134217728, 10000, 20000, 8388608, 1073741824,
                                            [] { return std::vector<std::string>{"/usr/share/fonts/truetype/dejavu"}; });
        // The comma expression runs the font scan once, as part of initialising the static, before
        // the first Finde below.
        static const bool durchsucht = (bibliothek.DurchsucheSystemschriften(), true);
        (void)durchsucht;
        TextFormatierer f;
        f.Bibliothek = &bibliothek;
        // The infinite width keeps the text on one line, whatever room the layout gives it later.
        layout_ = std::make_unique<TextLayout>(
            f.Formatiere(text, bibliothek.Finde("DejaVu Sans", 400, 5, false), TextAusrichtung::Links, groesse, INFINITY));
        hoehe_ = groesse * 1.4;
    }

protected:
    // The width is 600 for any text, so the caret that follows in the header stays in the same
    // place when the wording changes.
    Groesse MeasureOverride(double, double) override { return Groesse{600, hoehe_}; }
    void OnRender(DrawingContext& dc) override { TextZeichner::DrawTextLayout(&dc, Farbe(0xFF202020), layout_.get(), 0, 0); }

private:
    std::unique_ptr<TextLayout> layout_;
    double hoehe_ = 0;
};

// A row of the list: its colour changes while the pointer is over it.
class Zeile : public FrameworkElement {
    ORVANE_UI_TYP(Zeile, FrameworkElement)

public:
    explicit Zeile(int nummer) : nummer_(nummer) {
        // Being under the pointer changes only the colour, hence a redraw without layout.
        abo_ = Abonniere(IsPointerOverProperty(), MacheRueckruf<void()>([this] { InvalidateVisual(); }));
    }
    // The hit test is the plain one of its area.
    bool TrefferInnen() const override { return IstGenau<Zeile>(); }

protected:
    // An unbounded width cannot be passed on as a desired size, so 400 stands in for it.
    Groesse MeasureOverride(double width, double) override { return Groesse{std::isfinite(width) ? width : 400, 24}; }
    void OnRender(DrawingContext& dc) override {
        // The brushes are static and shared by all rows, so drawing a row creates none.
        static const auto gerade = Farbe(0xFFF4F6F8), ungerade = Farbe(0xFFFFFFFF), hell = Farbe(0xFFCCE4F7);
        static const auto marke = Farbe(0xFF2B6CB0);
        dc.DrawRectangle(IsPointerOver() ? hell : (nummer_ % 2 ? ungerade : gerade), nullptr, 0, 0, Lage().Width, 24);
        // The bars vary with the row number so that scrolled rows can be told apart: row 10 gets
        // widths 12 + 3 * 9 = 39 and 40 + 10 * 11 = 150. The pair of widths repeats after 7 * 13 =
        // 91 rows. The first bar ends at 74 at most, well before the second starts at 200.
        dc.DrawRectangle(marke, nullptr, 8, 6, 12 + (nummer_ % 7) * 9, 12);
        dc.DrawRectangle(marke, nullptr, 200, 9, 40 + (nummer_ % 13) * 11, 6);
    }

private:
    int nummer_;
    Abmeldung abo_;
};

struct Testformular {
    std::shared_ptr<Window> Fenster;
    std::shared_ptr<Ellipse> Kreis;
    std::shared_ptr<Flaeche> Caret;
    std::shared_ptr<ScrollViewer> Liste;
    std::vector<std::shared_ptr<Zeile>> Zeilen;

    // Zeile measures and paints with its own literal 24, so Zeilenhoehe has to change together
    // with it. Kopfhoehe is the circle's 48 plus its margins of 8 above and below. Under the
    // header 736 of the 800 remain, room for 30 full rows.
    static constexpr double Breite = 1280, Hoehe = 800, Kopfhoehe = 64, Zeilenhoehe = 24;

    static Testformular Baue(int zeilen = 1000) {
        Testformular f;
        f.Fenster = std::make_shared<Window>();
        f.Fenster->SetValue(Window::TitleProperty(), std::string("Formular"));
        f.Fenster->SetValue(FrameworkElement::WidthProperty(), Breite);
        f.Fenster->SetValue(FrameworkElement::HeightProperty(), Hoehe);
        f.Fenster->SetValue(Control::BackgroundProperty(), std::static_pointer_cast<Brush>(Farbe(0xFFFFFFFF)));
        auto dock = std::make_shared<DockPanel>();
        auto kopf = std::make_shared<StackPanel>();
        kopf->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
        kopf->SetValue(FrameworkElement::HeightProperty(), Kopfhoehe);
        DockPanel::SetDock(kopf.get(), Dock::Top);
        f.Kreis = std::make_shared<Ellipse>();
        f.Kreis->SetValue(FrameworkElement::WidthProperty(), 48.0);
        f.Kreis->SetValue(FrameworkElement::HeightProperty(), 48.0);
        f.Kreis->SetValue(Shape::FillProperty(), std::static_pointer_cast<Brush>(Farbe(0xFFE53E3E)));
        f.Kreis->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        kopf->Children().Add(f.Kreis);
        // A fully transparent spacer; with the circle's right margin it makes a gap of 16 before
        // the text.
        kopf->Children().Add(std::make_shared<Flaeche>(8, 8, Farbe(0x00000000)));
        kopf->Children().Add(std::make_shared<Textzeile>("Steuerhof einrichten: Rechner anmelden", 20));
        // The height of 28 matches the text line beside it, 20 * 1.4.
        f.Caret = std::make_shared<Flaeche>(2, 28, Farbe(0xFF000000));
        f.Caret->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        kopf->Children().Add(f.Caret);
        dock->Children().Add(kopf);
        f.Liste = std::make_shared<ScrollViewer>();
        auto stapel = std::make_shared<StackPanel>();
        for (int i = 0; i < zeilen; ++i) {
            // Zeilen[i] is the row with number i, in the same order as in the panel. A count of
            // zero leaves both empty.
            f.Zeilen.push_back(std::make_shared<Zeile>(i));
            stapel->Children().Add(f.Zeilen.back());
        }
        f.Liste->SetContent(stapel);
        dock->Children().Add(f.Liste);
        f.Fenster->SetzeContent(Inhalt(dock));
        return f;
    }
};

}  // namespace orvane::ui::test
