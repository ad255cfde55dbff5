// The gallery of the button and selection looks: one row per control, drawn at rest, under the
// pointer, pressed, with keyboard focus and disabled, in the light and the dark theme. Each state is
// brought about on one control at a time by real input, and its row is copied into one picture of
// five columns, which is compared with a reviewed golden picture. Pixel probes tie the pictures to
// the palette, so the goldens are not their own proof.

#include <gtest/gtest.h>


#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Chip.h"
#include "ui/controls/DropDownButton.h"
#include "ui/controls/HyperlinkButton.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/SegmentedControlItem.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Galerie;
using test::Zustaende;
using test::Zustand;
using V = FluentVorlagen;

constexpr double Breite = 400, Zeilenhoehe = 46;

struct Zeile {
    std::shared_ptr<Control> Knopf;
    UIElement* Ort = nullptr;  // where the pointer goes; the control's centre when none
    std::shared_ptr<Border> Zelle;
};

// One row per control, in DejaVu Sans so the text does not depend on the machine's font choice.
class Knoepfe {
public:
    Knoepfe() {
        Wurzel->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
        auto knopf = [](const char* text) {
            auto b = std::make_shared<Button>();
            b->SetzeContent(text);
            return b;
        };
        Zeile_(knopf("Speichern"));
        auto akzent = knopf("Senden");
        akzent->SetValue(FrameworkElement::StyleProperty(), V::Akzentstil());
        Zeile_(akzent);
        auto umschalter = std::make_shared<ToggleButton>();
        umschalter->SetzeContent("Fett");
        umschalter->SetzeIsChecked(true);
        Umschalter = umschalter;
        Zeile_(umschalter);
        auto wiederholer = std::make_shared<RepeatButton>();
        wiederholer->SetzeContent("Weiter");
        Zeile_(wiederholer);
        auto text = knopf("Abbrechen");
        text->SetValue(Control::TemplateProperty(), V::Vorlage(V::Zeile::Textknopf));
        Zeile_(text);
        auto leiste = knopf("Kopieren");
        leiste->SetValue(FrameworkElement::StyleProperty(), V::LeistenknopfStil());
        Zeile_(leiste);
        auto verweis = std::make_shared<HyperlinkButton>();
        verweis->SetzeContent("Mehr erfahren");
        Zeile_(verweis);
        auto klapp = std::make_shared<DropDownButton>();
        klapp->SetzeContent("Optionen");
        Zeile_(klapp);
        auto teil = std::make_shared<SplitButton>();
        teil->SetzeContent("Antworten");
        Zeile_(teil);
        auto teilAn = std::make_shared<ToggleSplitButton>();
        teilAn->SetzeContent("Liste");
        teilAn->SetzeIsChecked(true);
        Zeile_(teilAn);
        for (const std::optional<bool> an : {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
            auto k = std::make_shared<CheckBox>();
            k->SetzeContent("Merken");
            k->SetValue(ToggleButton::IsThreeStateProperty(), true);
            k->SetzeIsChecked(an);
            if (an == true) Kaestchen = k;
            Zeile_(k);
        }
        auto option = std::make_shared<RadioButton>();
        option->SetzeContent("Täglich");
        option->SetzeIsChecked(true);
        Option = option;
        Zeile_(option);
        auto chip = std::make_shared<Chip>();
        chip->SetzeContent("Rot");
        chip->SetValue(Chip::IsCheckableProperty(), true);
        chip->SetzeIsChecked(true);
        Zeile_(chip);
        Segmente = std::make_shared<SegmentedControl>();
        for (const char* t : {"Tag", "Woche", "Monat"}) Segmente->Items().Add(t);
        Segmente->SetValue(Selector::SelectedIndexProperty(), 0);
        Zeile_(Segmente);
        Wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 6, 0, 6});
    }

    // The second segment stands for the bar once the bar has its items.
    void Verbinde() {
        auto* zweites = dynamic_cast<SegmentedControlItem*>(Segmente->Generator().ContainerFromIndex(1));
        ASSERT_NE(zweites, nullptr);
        Zeilen.back().Knopf = std::static_pointer_cast<Control>(zweites->shared_from_this());
    }

    double Hoehe() const { return static_cast<double>(Zeilen.size()) * Zeilenhoehe + 12; }

    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::vector<Zeile> Zeilen;
    std::shared_ptr<ToggleButton> Umschalter;
    std::shared_ptr<CheckBox> Kaestchen;
    std::shared_ptr<RadioButton> Option;
    std::shared_ptr<SegmentedControl> Segmente;

private:
    void Zeile_(std::shared_ptr<Control> c) {
        auto zelle = std::make_shared<Border>();
        zelle->SetValue(FrameworkElement::HeightProperty(), Zeilenhoehe);
        // Room for the focus frame above and below controls that stretch.
        zelle->SetValue(Border::PaddingProperty(), Thickness{12, 7, 12, 7});
        zelle->SetzeChild(c);
        Wurzel->FuegeHinzu(zelle);
        Zeilen.push_back({c, nullptr, zelle});
    }
};

void alle(Visual* v, std::vector<const Visual*>& aus) {
    aus.push_back(v);
    for (int i = 0; i < v->VisualChildrenCount(); ++i) alle(v->GetVisualChild(i), aus);
}

std::shared_ptr<Brush> hintergrund(const Theme& t) { return test::pinsel(t, F::FensterHintergrund()); }

// Five columns, one per state, each row copied from the frame in which its control had that state.
std::vector<Color> bild(Galerie& g, Knoepfe& k) {
    const int b = static_cast<int>(Breite);
    const int h = static_cast<int>(k.Hoehe());
    std::vector<Color> aus(static_cast<std::size_t>(b) * 5 * static_cast<std::size_t>(h));
    Zustaende z(g);
    for (int s = 0; s < 5; ++s)
        for (auto& zeile : k.Zeilen) {
            z.Setze(*zeile.Knopf, static_cast<Zustand>(s), zeile.Ort);
            const Point oben = zeile.Zelle->LokalZuWurzel().Transform(0, 0);
            const int y0 = static_cast<int>(oben.Y);
            for (int y = y0; y < y0 + static_cast<int>(Zeilenhoehe); ++y)
                for (int x = 0; x < b; ++x)
                    aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(b * 5) + static_cast<std::size_t>(s * b + x)] =
                        g.Pixel(x, y);
            z.Zurueck(*zeile.Knopf);
            k.Segmente->SetValue(Selector::SelectedIndexProperty(), 0);
        }
    // The margins above and below the rows.
    for (int y = 0; y < h; ++y)
        if (y < 6 || y >= h - 6)
            for (int x = 0; x < b * 5; ++x)
                aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(b * 5) + static_cast<std::size_t>(x)] =
                    g.Pixel(x % b, y);
    return aus;
}

// Solid palette colours where nothing else is drawn: the face beside the text, the box beside
// its mark, the window behind everything.
void pruefeFarben(Galerie& g, Knoepfe& k, const Theme& t) {
    const Color akzent = test::farbe(t, F::Akzent());
    ASSERT_EQ(akzent.A, 255);
    const auto mitte = k.Umschalter->RenderSize().Height / 2;
    EXPECT_EQ(test::Bei(g, *k.Umschalter, 3, mitte), akzent) << "checked toggle";
    EXPECT_EQ(test::Bei(g, *k.Zeilen[1].Knopf, 3, mitte), akzent) << "accent button";
    auto box = k.Kaestchen->GetTemplateChild<Border>("PART_Kaestchen", true);
    EXPECT_EQ(test::Bei(g, *box, 3, 10), akzent) << "checked box";
    auto kreis = k.Option->GetTemplateChild<Border>("PART_Kaestchen", true);
    EXPECT_EQ(test::Bei(g, *kreis, 2, 10), akzent) << "radio box beside its dot";
    EXPECT_EQ(g.Pixel(static_cast<int>(Breite) - 2, 2), test::farbe(t, F::FensterHintergrund()));
}

TEST(KnoepfeGalerieTest, HellUndDunkelGleichenDenGeprueftenBildern) {
    Knoepfe k;
    Galerie g(k.Wurzel, Fluent::Hell(), Breite, k.Hoehe());
    g.Fenster().SetValue(Control::BackgroundProperty(), hintergrund(*Fluent::Hell()));
    g.Zeichne();
    k.Verbinde();
    std::vector<const Visual*> vorher;
    alle(&g.Fenster(), vorher);

    const int b = static_cast<int>(Breite) * 5, h = static_cast<int>(k.Hoehe());
    EXPECT_EQ(Galerie::VergleicheMitGolden("knoepfe-hell", bild(g, k), b, h), "");
    pruefeFarben(g, k, *Fluent::Hell());

    auto dunkel = Fluent::Standardtheme(true);
    g.Fenster().SetValue(Control::BackgroundProperty(), hintergrund(*dunkel));
    g.SetzeTheme(dunkel);
    std::vector<const Visual*> nachher;
    alle(&g.Fenster(), nachher);
    EXPECT_EQ(nachher, vorher) << "the same element objects, recoloured";
    EXPECT_EQ(Galerie::VergleicheMitGolden("knoepfe-dunkel", bild(g, k), b, h), "");
    pruefeFarben(g, k, *dunkel);
    EXPECT_NE(test::farbe(*dunkel, F::Akzent()), test::farbe(*Fluent::Hell(), F::Akzent()));
}

}  // namespace
}  // namespace orvane::ui
