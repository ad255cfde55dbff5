// The input controls drawn in the Fluent look, light and dark, at rest, disabled, under the pointer,
// focused and dragged, compared pixel for pixel with reviewed pictures. Probe pixels tie each
// picture to the palette, so a picture never vouches for itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/NumericUpDown.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/Track.h"
#include "ui/controls/Validation.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Eingabebuehne;

// The result, such as "eingabe-ruhe-hell", is the key of the stored picture; changing a part of it
// cuts the test off from its reference.
std::string name(const std::string& wer, bool dunkel) { return "eingabe-" + wer + (dunkel ? "-dunkel" : "-hell"); }
// Reads the colour from the theme and not from a picture, which keeps the probes independent of
// the stored references.
Color palette(const Pinselschluessel& k, bool dunkel) { return test::farbe(*Eingabebuehne::Thema(dunkel), k); }

// The window background of the theme, so that the controls stand on the colour they are made for.
void Grund(Eingabebuehne& b, bool dunkel) {
    // The brush is looked up once and set as a plain value on the window. After a change of theme
    // this has to run again, or the window would keep the brush of the former theme.
    std::shared_ptr<Brush> p;
    Eingabebuehne::Thema(dunkel)->Ressourcen().TryGet(F::FensterHintergrund(), p);
    b.G().Fenster().SetValue(Control::BackgroundProperty(), p);
    b.Ruhe();
}

// A null platzhalter leaves the property untouched, which is not the same as setting an empty
// placeholder.
std::shared_ptr<TextBox> textfeld(const char* text = "", const char* platzhalter = nullptr) {
    auto t = std::make_shared<TextBox>();
    t->SetzeText(text);
    if (platzhalter != nullptr) t->SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>(platzhalter));
    return t;
}

// Every control of the look in one column.
struct Reihe {
    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::shared_ptr<TextBox> Leer = textfeld(), MitText = textfeld("Steuerhof"), MitPlatzhalter = textfeld("", "Name"),
                             Mehrzeilig = textfeld("", "Notiz"), Fehler = textfeld("12x");
    std::shared_ptr<PasswordBox> Passwort = std::make_shared<PasswordBox>();
    std::shared_ptr<Slider> Regler = std::make_shared<Slider>();
    std::shared_ptr<ProgressBar> Balken = std::make_shared<ProgressBar>();
    std::shared_ptr<ToggleSwitch> Aus = std::make_shared<ToggleSwitch>(), An = std::make_shared<ToggleSwitch>();
    std::shared_ptr<NumericUpDown> Zahl = std::make_shared<NumericUpDown>();

    // Builds the states the resting picture shows. The order of calls in the loop at the end fixes
    // the column from top to bottom, so a change there alters the reference pictures.
    Reihe() {
        Wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        Mehrzeilig->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
        Mehrzeilig->SetValue(FrameworkElement::HeightProperty(), 56.0);
        // The error is attached by hand; nothing here parses "12x", the text just gives the
        // picture a plausible content.
        Validation::SetzeFehler(*Fehler, std::make_shared<int>(1));
        Passwort->SetzePassword("geheim");
        Regler->SetValue(Slider::TickPlacementProperty(), TickPlacement::BottomRight);
        Regler->SetzeValue(4);
        Balken->SetzeValue(40);
        Aus->SetzeContent(Inhalt("Aus"));
        An->SetzeContent(Inhalt("An"));
        An->SetzeIsChecked(true);
        Zahl->SetzeValue(3);
        for (const std::shared_ptr<Control>& c : Alle()) {
            c->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 0, 6});
            Wurzel->FuegeHinzu(c);
        }
    }
    // The one list behind layout and disabling: a control missing here would neither appear in the
    // column nor be switched off for the "aus" picture. Its order, not that of the fields, decides
    // the layout, so Passwort stands above Fehler.
    std::vector<std::shared_ptr<Control>> Alle() const {
        return {Leer, MitText, MitPlatzhalter, Mehrzeilig, Passwort, Fehler, Regler, Balken, Aus, An, Zahl};
    }
};

constexpr double Breite = 240, Hoehe = 440;

// The point on the vertical centre line, abstand above the lower edge, in window coordinates. A
// control at (8, 8) sized 224 by 32 gives (120, 39) for an abstand of 1.
Point unten(const Visual& c, double abstand) {
    const Rect r = Visual::Transformiere(c.LokalZuWurzel(), Rect{0, 0, c.Lage().Width, c.Lage().Height});
    return Point{r.X + r.Width / 2, r.Y + r.Height - abstand};
}

// The parameter is the dark flag: each TEST_P runs once light (false) and once dark (true).
class EingabeGalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, EingabeGalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

TEST_P(EingabeGalerieTest, InRuheUndAbgeschaltet) {
    const bool dunkel = GetParam();
    Reihe r;
    Eingabebuehne b(r.Wurzel, dunkel, Breite, Hoehe);
    Grund(b, dunkel);
    EXPECT_EQ(b.G().VergleicheMitGolden(name("ruhe", dunkel)), "");
    // The accent colours are opaque, so their pixels show the palette colour exactly.
    const Color akzent = palette(F::Akzent(), dunkel);
    // Takes the centre of the indicator part instead of the whole bar, so the probe lies on the
    // filled piece whatever its length.
    const Point balken = Eingabebuehne::Mitte(*r.Balken->GetTemplateChild<FrameworkElement>("PART_Indicator", true));
    EXPECT_EQ(b.G().Pixel(static_cast<int>(balken.X), static_cast<int>(balken.Y)), akzent);
    const Point pille = unten(*r.An->GetTemplateChild<FrameworkElement>("PART_Pille", true), 10);
    // Going 14 to the left of the centre keeps the probe off the knob of the switched-on pill,
    // which has the colour TextAufAkzent.
    EXPECT_EQ(b.G().Pixel(static_cast<int>(pille.X) - 14, static_cast<int>(pille.Y)), akzent);
    const Point punkt = Eingabebuehne::Mitte(*r.Regler->Spur()->Element(Track::Platz::Griff));
    EXPECT_EQ(b.G().Pixel(static_cast<int>(punkt.X), static_cast<int>(punkt.Y)), akzent);
    // An error shows its line also without focus.
    const Point fehler = unten(*r.Fehler, 1);
    EXPECT_EQ(b.G().Pixel(static_cast<int>(fehler.X), static_cast<int>(fehler.Y)), palette(F::Kritisch(), dunkel));

    // The same window is reused, so the "aus" picture differs from the resting one only by
    // IsEnabled. Setting a property draws nothing, hence the explicit Ruhe before comparing.
    for (const auto& c : r.Alle()) c->SetValue(UIElement::IsEnabledProperty(), false);
    b.Ruhe();
    EXPECT_EQ(b.G().VergleicheMitGolden(name("aus", dunkel)), "");
}

// One control in a small window, brought into one state.
struct Zustand {
    // Neu creates the control, Bringe puts it into the state once it is in the window, and Probe
    // then picks the pixel that must have the colour Farbe. Without a Probe only the picture is
    // compared and Farbe is not read.
    const char* Name;
    std::function<std::shared_ptr<Control>()> Neu;
    std::function<void(Eingabebuehne&, Control&)> Bringe;
    // Where a palette colour must show, and which one.
    std::function<Point(Control&)> Probe;
    Pinselschluessel Farbe;
};

// The casts to references throw std::bad_cast when the control is no Slider or its grip no Thumb,
// so a wrong case cannot go on with a null pointer.
Thumb& griff(Control& c) { return dynamic_cast<Thumb&>(*dynamic_cast<Slider&>(c).Spur()->Element(Track::Platz::Griff)); }
std::shared_ptr<Control> regler() {
    auto s = std::make_shared<Slider>();
    s->SetzeValue(4);
    return s;
}
// A failed ASSERT leaves only this function, not the calling test, which still compares the
// picture afterwards. Focus is set directly and not through a mouse event of the stage, so the
// frames have to be drawn here.
void fokus(Eingabebuehne& b, Control& c) {
    ASSERT_TRUE(c.Focus());
    b.Ruhe();
}

TEST_P(EingabeGalerieTest, UnterDemZeigerFokussiertUndGezogen) {
    const bool dunkel = GetParam();
    // The hover case of the text field has no probe and rests on its picture alone; the others
    // also name the palette colour that marks their state.
    const Zustand faelle[] = {
        {"feld-ueber", [] { return textfeld("Steuerhof"); }, [](Eingabebuehne& b, Control& c) { b.Zeige(c); },
         nullptr, nullptr},
        {"feld-fokus", [] { return textfeld("Steuerhof"); }, fokus, [](Control& c) { return unten(c, 1); }, F::Akzent()},
        {"feld-fehler", [] {
             auto t = textfeld("12x");
             Validation::SetzeFehler(*t, std::make_shared<int>(1));
             return t;
         }, fokus, [](Control& c) { return unten(c, 2); }, F::Kritisch()},
        {"schalter-ueber", [] {
             auto s = std::make_shared<ToggleSwitch>();
             s->SetzeIsChecked(true);
             s->SetzeContent(Inhalt("An"));
             return s;
         }, [](Eingabebuehne& b, Control& c) { b.Zeige(*c.GetTemplateChild<FrameworkElement>("PART_Pille", true)); },
         [](Control& c) { return Eingabebuehne::Mitte(*c.GetTemplateChild<FrameworkElement>("PART_Knopf", true)); },
         F::TextAufAkzent()},
        {"griff-ueber", regler, [](Eingabebuehne& b, Control& c) { b.Zeige(griff(c)); },
         [](Control& c) { return Eingabebuehne::Mitte(griff(c)); }, F::Akzent()},
        {"griff-gezogen", regler, [](Eingabebuehne& b, Control& c) {
             b.Druecke(griff(c));
             // The offset counts from the point of the press, with the left button still held. The
             // probe asks for the grip's centre afresh, so it follows wherever the drag has moved
             // it.
             b.Ziehe(20, 0);
             ASSERT_TRUE(griff(c).IsDragging());
         }, [](Control& c) { return Eingabebuehne::Mitte(griff(c)); }, F::Akzent()},
    };
    // Each case gets a new control and a new window, so hover, focus or a held button cannot leak
    // into the next. Grund draws before Bringe, because pointing needs the control's position and
    // some cases look up template parts.
    for (const Zustand& z : faelle) {
        SCOPED_TRACE(z.Name);
        auto c = z.Neu();
        c->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        // Margins of 8 leave the control an area of 224 by 32 in the window of 240 by 48.
        Eingabebuehne b(c, dunkel, Breite, 48);
        Grund(b, dunkel);
        z.Bringe(b, *c);
        EXPECT_EQ(b.G().VergleicheMitGolden(name(z.Name, dunkel)), "");
        if (z.Probe) {
            const Point p = z.Probe(*c);
            EXPECT_EQ(b.G().Pixel(static_cast<int>(p.X), static_cast<int>(p.Y)), palette(z.Farbe, dunkel));
        }
    }
}

// Every element of a tree, breadth first.
std::vector<const Visual*> baum(const Visual& wurzel) {
    // The result doubles as the queue: elements found are appended and visited later by index,
    // which stays valid when the vector reallocates. Expansion stops once 10000 elements are
    // listed, so a runaway tree cannot hang the test.
    std::vector<const Visual*> alle{&wurzel};
    for (std::size_t i = 0; i < alle.size() && alle.size() < 10000; ++i)
        for (int k = 0; k < alle[i]->VisualChildrenCount(); ++k) alle.push_back(alle[i]->GetVisualChild(k));
    return alle;
}

// Switches one living column from light to dark and back. It must match the same references as a
// column built in that theme, while the elements stay the very same objects.
TEST(EingabeGalerieThemawechselTest, FaerbtJedesControlMitDenselbenElementenUm) {
    Reihe r;
    Eingabebuehne b(r.Wurzel, false, Breite, Hoehe);
    Grund(b, false);
    ASSERT_EQ(b.G().VergleicheMitGolden(name("ruhe", false)), "");
    // Taken after the first comparison, when the templates have been drawn. The later check
    // compares addresses in order, so a replaced, added or moved element breaks it.
    const auto vorher = baum(*r.Wurzel);
    // The column and its eleven controls alone make 12 elements; more than 60 proves that template
    // parts are in the list, without which the identity check would say little.
    ASSERT_GT(vorher.size(), 60u) << "the templates are built";
    const auto* linie = r.Fehler->GetTemplateChild<FrameworkElement>("PART_Fokuslinie", true).get();

    // The window background was set as a value, so Grund must follow the switch; it also draws the
    // frames that let the transitions finish.
    b.G().SetzeTheme(Eingabebuehne::Thema(true));
    Grund(b, true);
    EXPECT_EQ(b.G().VergleicheMitGolden(name("ruhe", true)), "") << "switched to dark looks as built dark";
    EXPECT_EQ(baum(*r.Wurzel), vorher) << "no template was built again";
    EXPECT_EQ(r.Fehler->GetTemplateChild<FrameworkElement>("PART_Fokuslinie", true).get(), linie);

    // The way back catches colours of the dark theme that stick to an element after the switch.
    b.G().SetzeTheme(Eingabebuehne::Thema(false));
    Grund(b, false);
    EXPECT_EQ(b.G().VergleicheMitGolden(name("ruhe", false)), "") << "and back";
}

}  // namespace
}  // namespace orvane::ui
