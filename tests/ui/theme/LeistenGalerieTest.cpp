// The scroll bars, splitters, range slider, suggestion field and search field drawn in the Fluent
// look, light and dark, compared pixel for pixel with reviewed pictures. Probe pixels tie each
// picture to the palette, so a picture never vouches for itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/AutoCompleteBox.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Border.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/Popup.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Track.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Eingabebuehne;
using test::Galerie;
using test::Bei;
using test::Nahe;
using test::Ueber;

std::string name(const std::string& wer, bool dunkel) { return "leisten-" + wer + (dunkel ? "-dunkel" : "-hell"); }
std::shared_ptr<Theme> thema(bool dunkel) { return Eingabebuehne::Thema(dunkel); }
Color palette(const Pinselschluessel& k, bool dunkel) { return test::farbe(*thema(dunkel), k); }

// The window background of the theme, so that the controls stand on the colour they are made for.
void grund(Eingabebuehne& b, bool dunkel) {
    b.G().Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*thema(dunkel), F::FensterHintergrund()));
    b.Ruhe();
}

std::shared_ptr<ScrollBar> leiste(Orientation o) {
    auto l = std::make_shared<ScrollBar>();
    l->SetValue(ScrollBar::OrientationProperty(), o);
    l->SetValue(RangeBase::MaximumProperty(), 100.0);
    l->SetValue(ScrollBar::ViewportSizeProperty(), 50.0);
    l->SetValue(RangeBase::ValueProperty(), 30.0);
    l->SetValue(o == Orientation::Vertical ? FrameworkElement::HeightProperty() : FrameworkElement::WidthProperty(), 120.0);
    l->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    l->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 12, 12});
    return l;
}

// The bars in one picture: a vertical scroll bar, a grid splitter between two columns, a splitter
// in a dock panel, then a horizontal scroll bar and a range slider.
struct Leisten {
    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::shared_ptr<ScrollBar> Senkrecht = leiste(Orientation::Vertical), Waagrecht = leiste(Orientation::Horizontal);
    std::shared_ptr<Grid> Raster = std::make_shared<Grid>();
    std::shared_ptr<GridSplitter> Rasterteiler = std::make_shared<GridSplitter>();
    std::shared_ptr<DockPanel> Dock = std::make_shared<DockPanel>();
    std::shared_ptr<Splitter> Teiler = std::make_shared<Splitter>();
    std::shared_ptr<RangeSlider> Regler = std::make_shared<RangeSlider>();

    Leisten() {
        Wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        auto reihe = std::make_shared<StackPanel>();
        reihe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
        reihe->FuegeHinzu(Senkrecht);

        for (auto laenge : {GridLength::Pixel(40), GridLength::Star(1)}) {
            auto d = std::make_shared<ColumnDefinition>();
            d->Setze(laenge);
            Raster->ColumnDefinitions().Add(d);
        }
        Raster->SetValue(FrameworkElement::WidthProperty(), 80.0);
        Raster->SetValue(FrameworkElement::HeightProperty(), 120.0);
        Raster->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 12, 0});
        Rasterteiler->SetValue(FrameworkElement::WidthProperty(), 6.0);
        Raster->FuegeHinzu(Rasterteiler);
        reihe->FuegeHinzu(Raster);

        auto bereich = std::make_shared<Border>();
        bereich->SetValue(FrameworkElement::WidthProperty(), 40.0);
        DockPanel::SetDock(bereich.get(), ui::Dock::Left);
        DockPanel::SetDock(Teiler.get(), ui::Dock::Left);
        Dock->FuegeHinzu(bereich);
        Dock->FuegeHinzu(Teiler);
        Dock->FuegeHinzu(std::make_shared<Border>());
        Dock->SetValue(FrameworkElement::WidthProperty(), 80.0);
        Dock->SetValue(FrameworkElement::HeightProperty(), 120.0);
        reihe->FuegeHinzu(Dock);
        Wurzel->FuegeHinzu(reihe);
        Wurzel->FuegeHinzu(Waagrecht);

        Regler->SetValue(RangeSlider::MaximumProperty(), 100.0);
        Regler->SetzeOben(70);
        Regler->SetzeUnten(20);
        Regler->SetValue(FrameworkElement::WidthProperty(), 200.0);
        Regler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Wurzel->FuegeHinzu(Regler);
    }
};

constexpr double Breite = 260, Hoehe = 200;

class LeistenGalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, LeistenGalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

TEST_P(LeistenGalerieTest, LeistenTeilerUndBereichsregler) {
    const bool dunkel = GetParam();
    Leisten l;
    Eingabebuehne b(l.Wurzel, dunkel, Breite, Hoehe);
    grund(b, dunkel);
    Galerie& g = b.G();
    const Color fenster = palette(F::FensterHintergrund(), dunkel);

    EXPECT_EQ(g.VergleicheMitGolden(name("ruhe", dunkel)), "");
    // At rest the bar has no background: beside the thumb lies the window.
    auto& griff = *l.Senkrecht->Spur()->Element(Track::Platz::Griff);
    const double mitte = griff.Lage().Height / 2;
    EXPECT_EQ(Bei(g, *l.Senkrecht, 1, 60), fenster) << "beside the thumb";
    Nahe(Bei(g, griff, 3, mitte), Ueber(palette(F::LeisteGriff(), dunkel), fenster), "thumb");
    // The splitters' fills and grips.
    Nahe(Bei(g, *l.Rasterteiler, 1, 10), Ueber(palette(F::TeilerFlaeche(), dunkel), fenster), "grid splitter fill");
    const Color fuellung = Ueber(palette(F::TeilerFlaeche(), dunkel), fenster);
    Nahe(Bei(g, *l.Rasterteiler, 3, 60), Ueber(palette(F::TeilerGriff(), dunkel), fuellung), "grid splitter grip");
    Nahe(Bei(g, *l.Teiler, 1, 10), Ueber(palette(F::TeilerFlaeche(), dunkel), fenster), "splitter fill");
    // The range slider: the range between the thumbs in the range colour, the rail outside it.
    auto* unten = l.Regler->GetTemplateChild<UIElement>("PART_LowerThumb", true).get();
    auto* oben = l.Regler->GetTemplateChild<UIElement>("PART_UpperThumb", true).get();
    const Point u = Eingabebuehne::Mitte(*unten), o = Eingabebuehne::Mitte(*oben);
    ASSERT_LT(u.X + 20, o.X);
    EXPECT_EQ(g.Pixel(static_cast<int>((u.X + o.X) / 2), static_cast<int>(u.Y)), palette(F::BereichsreglerSpur(), dunkel))
        << "range";
    Nahe(g.Pixel(static_cast<int>(o.X) + 30, static_cast<int>(o.Y)), Ueber(palette(F::BereichsreglerBahn(), dunkel), fenster),
         "rail");

    // Under the pointer each bar shows its background, its arrows and the wider thumb.
    const Color flaeche = Ueber(palette(F::LeisteFlaeche(), dunkel), fenster);
    b.Zeige(*l.Senkrecht->GetTemplateChild<UIElement>("PART_ZeileVor", true));
    EXPECT_EQ(g.VergleicheMitGolden(name("senkrecht-ueber", dunkel)), "");
    Nahe(Bei(g, *l.Senkrecht, 1, 60), flaeche, "background beside the thumb");
    EXPECT_EQ(griff.Lage().Width, 8);

    b.Zeige(*l.Waagrecht->GetTemplateChild<UIElement>("PART_ZeileZurueck", true));
    EXPECT_EQ(g.VergleicheMitGolden(name("waagrecht-ueber", dunkel)), "");
    Nahe(Bei(g, *l.Waagrecht, 60, 1), flaeche, "background beside the horizontal thumb");
    EXPECT_EQ(Bei(g, *l.Senkrecht, 1, 60), fenster) << "the vertical bar is back at rest";
}

// Suggestions that start with "Be", and a field that shows them.
std::shared_ptr<AutoCompleteBox> vorschlagsfeld() {
    auto f = std::make_shared<AutoCompleteBox>();
    f->SetzeItemsSource(std::make_shared<BeobachtbareListe>(std::vector<Inhalt>{"Berlin", "Bern", "Bremen"}));
    f->SetValue(AutoCompleteBox::MinimumPopulateDelayProperty(), plattform::Dauer());
    return f;
}

TEST_P(LeistenGalerieTest, VorschlagsfeldOffenUndSuchfelder) {
    const bool dunkel = GetParam();
    auto wurzel = std::make_shared<StackPanel>();
    wurzel->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
    wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
    auto suche = std::make_shared<SearchBox>();
    auto gesucht = std::make_shared<SearchBox>();
    gesucht->SetzeText("Steuerhof");
    auto feld = vorschlagsfeld();
    for (const std::shared_ptr<Control>& c : std::initializer_list<std::shared_ptr<Control>>{suche, gesucht, feld}) {
        c->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 0, 8});
        wurzel->FuegeHinzu(c);
    }
    Eingabebuehne b(wurzel, dunkel, 240, 240);
    grund(b, dunkel);
    Galerie& g = b.G();

    // The second search field has the focus: its edge turns to the accent.
    ASSERT_TRUE(gesucht->GetTemplateChild<Control>("PART_TextBox", true)->Focus());
    b.Ruhe();
    EXPECT_EQ(g.VergleicheMitGolden(name("suche", dunkel)), "");
    const double hoehe = gesucht->Lage().Height;
    EXPECT_EQ(Bei(g, *gesucht, 40, 0), palette(F::Akzent(), dunkel)) << "focused edge";
    // The edge lies over the surface, the surface over the window.
    const Color suchflaeche = Ueber(palette(F::SuchfeldFlaeche(), dunkel), palette(F::FensterHintergrund(), dunkel));
    Nahe(Bei(g, *suche, 40, 0), Ueber(palette(F::SuchfeldRand(), dunkel), suchflaeche), "edge at rest");
    Nahe(Bei(g, *suche, 120, hoehe / 2), suchflaeche, "search surface");

    // Typing into the suggestion field opens its drop-down on the suggestion surface.
    auto* box = feld->GetTemplateChild<TextBox>("PART_TextBox", true).get();
    ASSERT_TRUE(box->Focus());
    for (char32_t c : std::u32string(U"Be")) g.Eingabe(EingabeEreignis::Text(c, ModifierKeys::None, g.Zeit()));
    b.Ruhe();
    ASSERT_TRUE(feld->IsDropDownOpen());
    EXPECT_EQ(g.VergleicheMitGolden(name("vorschlag-offen", dunkel)), "");
    auto* liste = feld->GetTemplateChild<FrameworkElement>("PART_SelectingItemsControl", true).get();
    auto* flaeche = dynamic_cast<Border*>(liste->VisualParent());
    ASSERT_NE(flaeche, nullptr);
    // The surface starts 4 below the field; its bottom edge is 2 thick.
    const Point feldUnten = feld->LokalZuWurzel().Transform(0, feld->Lage().Height);
    const Point flaecheOben = flaeche->LokalZuWurzel().Transform(0, 0);
    EXPECT_EQ(flaecheOben.Y, feldUnten.Y + 4);
    const double h = flaeche->Lage().Height;
    const Color innen = palette(F::VorschlagFlaeche(), dunkel);
    ASSERT_EQ(innen.A, 255);
    Nahe(Bei(g, *flaeche, flaeche->Lage().Width / 2, 1.5), innen, "surface inside the top edge");
    EXPECT_NE(Bei(g, *flaeche, flaeche->Lage().Width / 2, h - 1.5), innen) << "the second bottom edge line";
    EXPECT_EQ(Bei(g, *flaeche, flaeche->Lage().Width / 2, h - 2.5), innen) << "above the bottom edge";
}

}  // namespace
}  // namespace orvane::ui
