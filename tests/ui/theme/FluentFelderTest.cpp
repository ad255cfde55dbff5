// The Fluent date and time field looks: the date field's text padding, placeholder and error
// symbol, the widths the theme gives the time drop-down and the spin buttons, the accent line of
// the segment focus, and the glyph buttons' symbols.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "tests/ui/controls/Datumsfeldfenster.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/Validation.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using M = ThemeMasse;
using V = FluentVorlagen;

// A picker under a theme with only the control styles and the resources `setze` writes, its
// template built by a first measure.
template <class P>
std::shared_ptr<P> ohneTheme(const std::function<void(ResourceDictionary&)>& setze = [](ResourceDictionary&) {}) {
    // Theme and resources go on before the measure, so the template's first build already sees
    // them. The tests then read its parts from the returned picker with no window around it; the
    // focus tests use a Datumsfeldfenster instead.
    auto p = std::make_shared<P>();
    p->SetValue(FrameworkElement::ThemeProperty(), test::NurStile());
    auto r = std::make_shared<ResourceDictionary>();
    setze(*r);
    p->SetzeResources(r);
    p->Measure(300, 40);
    return p;
}

// The drop-down's surface.
FrameworkElement& flaeche(Popup* popup) { return static_cast<FrameworkElement&>(*popup->Child()); }

// The accent line: the fourth layer of the date-time field, the fifth of the time field.
Visual& linie(Control& c, int schicht) { return *c.GetVisualChild(0)->GetVisualChild(schicht); }

// Takes the padding through no error, error, no error, and the placeholder through no date, date,
// no date. The parts are fetched once, so the later checks also show that the same parts follow
// each change.
TEST(FluentFelderTest, DatumsfeldAbstandPlatzhalterUndFehler) {
    auto p = ohneTheme<DatePicker>();
    auto text = p->GetTemplateChild<TextBox>("PART_Text");
    auto platzhalter = p->GetTemplateChild<TextBlock>("PART_Platzhalter");
    auto fehler = p->GetTemplateChild<PathIcon>("PART_Fehlersymbol");
    ASSERT_TRUE(text && platzhalter && fehler);
    // The right side is 38 because the button's 32 is added to the default 6; an error adds
    // another 22 for its symbol and gives 60 below. The other three sides stay as they are.
    EXPECT_EQ(text->GetValue(Control::PaddingProperty()), (Thickness{10, 5, 38, 6}));
    EXPECT_EQ(platzhalter->GetValue(FrameworkElement::MarginProperty()), (Thickness{11, 0, 32, 0}));
    EXPECT_EQ(platzhalter->Text(), "Datum wählen");
    EXPECT_EQ(fehler->Visibility(), Visibility::Collapsed);

    Validation::SetzeFehler(*p, std::make_shared<int>(1));
    EXPECT_EQ(text->GetValue(Control::PaddingProperty()), (Thickness{10, 5, 60, 6}));
    EXPECT_EQ(fehler->Visibility(), Visibility::Visible);
    EXPECT_EQ(fehler->GetValue(FrameworkElement::MarginProperty()), (Thickness{0, 0, 36, 0}));
    Validation::SetzeFehler(*p, nullptr);
    EXPECT_EQ(text->GetValue(Control::PaddingProperty()), (Thickness{10, 5, 38, 6}));
    EXPECT_EQ(fehler->Visibility(), Visibility::Collapsed);

    // The placeholder stands over the empty text only.
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);
    p->SetValue(DatePicker::SelectedDateProperty(), std::optional(Datum::Aus(2025, 1, 5)));
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Collapsed);
    p->SetValue(DatePicker::SelectedDateProperty(), std::optional<Datum>());
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);

    auto popup = p->GetTemplateChild<Popup>("PART_Klappe");
    EXPECT_EQ(popup->VerticalOffset(), 4);
    EXPECT_EQ(p->GetTemplateChild<Button>("PART_Knopf")->GetValue(FrameworkElement::MarginProperty()),
              (Thickness{0, 0, 0, 2}));
}

// The date stays empty throughout, so the focus alone decides whether the placeholder shows. The
// theme is set before Zeige(), so the template is there when its part is fetched.
TEST(FluentFelderTest, PlatzhalterWeichtDemFokus) {
    test::Datumsfeldfenster<DatePicker> f;
    f.Feld->SetValue(FrameworkElement::ThemeProperty(), test::NurStile());
    f.Zeige();
    auto platzhalter = f.Feld->GetTemplateChild<TextBlock>("PART_Platzhalter");
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);
    f.Feld->Textfeld()->Focus();
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Collapsed);
    f.Inhalt->Setze(std::make_shared<test::Fokusfeld>(10, 10), Rect{300, 300, 10, 10})->Focus();
    EXPECT_EQ(platzhalter->Visibility(), Visibility::Visible);
}

TEST(FluentFelderTest, KlappenUndDrehknopfBreiten) {
    struct Fall {
        std::optional<double> Wert;
        double Klappe;
        double Drehknopf;
    };
    // Without a value the drop-down is 242 wide and a spin button 24. For the drop-down 80 is
    // raised to 120 and 2000 cut to 1000; for the spin button 100 is cut to 64 and 4 raised to 12.
    // The width a case doesn't set stays at its default, so the two keys don't influence each
    // other.
    const Fall faelle[] = {{std::nullopt, 242, 24}, {80, 120, 24}, {2000, 1000, 24}, {100, 242, 64}, {4, 242, 12}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Wert.value_or(-1));
        // The value goes to the key whose limits the case tests.
        const bool klappe = f.Drehknopf == 24;
        // A spin button width of 24 is the default and so marks the drop-down cases. A new spin
        // button case must expect something other than 24, or its value lands in the drop-down's
        // key.
        auto setze = [&](ResourceDictionary& r) {
            if (f.Wert) r.Setze(klappe ? M::ZeitklappeBreite() : M::DatumsfeldDrehknopfBreite(), *f.Wert);
        };
        auto zeit = ohneTheme<TimePicker>(setze);
        auto datumZeit = ohneTheme<DateTimePicker>(setze);
        // The time field's surface takes the number as its exact width, the date-time field's as
        // its minimum, hence the two properties.
        EXPECT_EQ(flaeche(zeit->Klappteil()).GetValue(FrameworkElement::WidthProperty()), f.Klappe);
        EXPECT_EQ(flaeche(datumZeit->Klappteil()).GetValue(FrameworkElement::MinWidthProperty()), f.Klappe);
        for (const char* name : {"PART_Hoch", "PART_Runter"})
            EXPECT_EQ(datumZeit->GetTemplateChild<ButtonBase>(name)->GetValue(FrameworkElement::WidthProperty()),
                      f.Drehknopf)
                << name;
    }
    auto datumZeit = ohneTheme<DateTimePicker>();
    EXPECT_EQ(datumZeit->GetTemplateChild<ButtonBase>("PART_Runter")->GetValue(FrameworkElement::MarginProperty()),
              (Thickness{0, 2, 2, 4}));
    EXPECT_EQ(datumZeit->GetTemplateChild<ButtonBase>("PART_Hoch")->GetValue(FrameworkElement::MarginProperty()),
              (Thickness{0, 2, 0, 4}));
}

template <class P>
void pruefeFokuslinie(int schicht) {
    // Thickness 0 switches the line off: it stays hidden even with the focus in the segments. Each
    // pass builds its own window, so no focus carries over from the pass before.
    for (const double dicke : {2.0, 0.0}) {
        SCOPED_TRACE(dicke);
        test::Datumsfeldfenster<P> f;
        f.Feld->SetValue(FrameworkElement::ThemeProperty(), test::NurStile());
        auto r = std::make_shared<ResourceDictionary>();
        r->Setze(M::FokuslinieDicke(), dicke);
        f.Feld->SetzeResources(r);
        // Four different radii show which corners the line takes over: the first two become 0, the
        // last two, 3 and 4, stay.
        f.Feld->SetValue(Control::CornerRadiusProperty(), CornerRadius{1, 2, 3, 4});
        f.Zeige();
        // The cast is unchecked, so `schicht` has to name a Border in the picker's template.
        auto& strich = static_cast<Border&>(linie(*f.Feld, schicht));
        EXPECT_EQ(strich.GetValue(Border::CornerRadiusProperty()), (CornerRadius{0, 0, 3, 4}));
        EXPECT_EQ(strich.GetValue(FrameworkElement::HeightProperty()), dicke);
        EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
        f.Feld->Segmente()->Focus();
        // Asserted first, since without the segment focus the visibility check below would say
        // nothing about the line.
        ASSERT_TRUE(f.Feld->SegmentFokus());
        EXPECT_EQ(strich.Visibility(), dicke > 0 ? Visibility::Visible : Visibility::Hidden);
        f.Inhalt->Setze(std::make_shared<test::Fokusfeld>(10, 10), Rect{300, 300, 10, 10})->Focus();
        EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
    }
}

TEST(FluentFelderTest, FokuslinieNurBeiSegmentfokus) {
    // Layers count from 0. A layer added beneath the line in one of the templates shifts its
    // number here.
    pruefeFokuslinie<DateTimePicker>(3);
    pruefeFokuslinie<TimePicker>(4);
}

TEST(FluentFelderTest, KnopfsymbolAusDemThemeOderEingebaut) {
    const auto& eigen = Symbole::Stern();
    struct Fall {
        const char* Name;
        // The builder hides the picker's type behind Control, so one loop serves all three
        // templates.
        std::function<std::shared_ptr<Control>(const std::function<void(ResourceDictionary&)>&)> Baue;
        const Pfadschluessel* Schluessel;
        const std::shared_ptr<PathGeometry>* Eingebaut;
    };
    const Fall faelle[] = {
        {"Datum", [](const auto& s) { return ohneTheme<DatePicker>(s); }, &M::DatumsfeldKnopfSymbol(),
         &Symbole::Kalender()},
        {"Datum und Zeit", [](const auto& s) { return ohneTheme<DateTimePicker>(s); }, &M::DatumsfeldKnopfSymbol(),
         &Symbole::Kalender()},
        {"Zeit", [](const auto& s) { return ohneTheme<TimePicker>(s); }, &M::ZeitfeldKnopfSymbol(), &Symbole::Uhr()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        for (const bool mitSymbol : {false, true}) {
            auto c = f.Baue([&](ResourceDictionary& r) {
                if (mitSymbol) r.Setze(*f.Schluessel, eigen);
            });
            auto knopf = c->GetTemplateChild<Button>("PART_Knopf");
            knopf->Measure(40, 40);
            // The glyph template: the hover surface, then the symbol.
            auto* bild = dynamic_cast<PathIcon*>(knopf->GetVisualChild(0)->GetVisualChild(1));
            ASSERT_NE(bild, nullptr);
            // Compares shared pointers, so the very same geometry object has to arrive, not just
            // one of equal shape.
            EXPECT_EQ(bild->GetValue(PathIcon::DataProperty()), mitSymbol ? eigen : *f.Eingebaut);
        }
    }
}

}  // namespace
}  // namespace orvane::ui
