#include "ui/controls/Splitter.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Listenhilfen.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/SplitContainer.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {
namespace {

using A = EingabeArt;
using T = ZeigerTasten;
using test::Kasten;

// A dock panel 400 × 400 in a window: a pane docked on `seite` (100 across), the splitter after
// it on the same side, and a filling last child.
struct Dockfenster {
    std::shared_ptr<DockPanel> Panel = std::make_shared<DockPanel>();
    std::shared_ptr<Kasten> Bereich = std::make_shared<Kasten>(0, 0);
    std::shared_ptr<Splitter> Teiler = std::make_shared<Splitter>();
    std::shared_ptr<Kasten> Rest = std::make_shared<Kasten>(0, 0);
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    bool Breit;

    explicit Dockfenster(Dock seite) : Breit(seite == Dock::Left || seite == Dock::Right) {
        Bereich->SetValue(Breit ? FrameworkElement::WidthProperty() : FrameworkElement::HeightProperty(), 100.0);
        DockPanel::SetDock(Bereich.get(), seite);
        DockPanel::SetDock(Teiler.get(), seite);
        Teiler->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0xFF, 0x80, 0x80, 0x80})));
        Panel->FuegeHinzu(Bereich);
        Panel->FuegeHinzu(Teiler);
        Panel->FuegeHinzu(Rest);
        Wurzel = std::make_shared<Fensterwurzel>(Panel);
        // No theme styles: the splitter keeps its own default width.
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Layout();
    }
    ~Dockfenster() { Verwaltung.reset(); }
    void Layout() {
        for (int i = 0; i < 3; ++i) LayoutManager::Aktualisiere(Wurzel.get(), 400, 400);
    }
    double Groesse() const { return Breit ? Bereich->RenderSize().Width : Bereich->RenderSize().Height; }
    void Sende(const EingabeEreignis& e) {
        Verwaltung->Verarbeite(e);
        Layout();
    }
    // A press on the splitter's middle, then moves by the given offsets along its axis.
    void Ziehe(std::initializer_list<double> wege, bool loslassen = true) {
        const Point mitte = Teiler->LokalZuWurzel().Transform(Teiler->RenderSize().Width / 2, Teiler->RenderSize().Height / 2);
        auto zeiger = [&](A art, double d, T tasten, T geaendert) {
            const double x = mitte.X + (Breit ? d : 0), y = mitte.Y + (Breit ? 0 : d);
            Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, y, 0.5f));
        };
        zeiger(A::ZeigerGedrueckt, 0, T::Links, T::Links);
        double letzter = 0;
        for (double d : wege) zeiger(A::ZeigerBewegt, letzter = d, T::Links, T::Keine);
        if (loslassen) zeiger(A::ZeigerLosgelassen, letzter, T::Keine, T::Links);
    }
    void Taste(Key k) { Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0, 0)); }
};

TEST(SplitterTest, ZiehenNachSeiteMitGrenzen) {
    struct Fall {
        Dock Seite;
        double Weg, Groesse;
    };
    // Room left for the rest: 400 − 100 − 3; MinExtra 25 and MinSize 25 bound the pane.
    for (const Fall f : {Fall{Dock::Left, 40, 140}, Fall{Dock::Right, 40, 60}, Fall{Dock::Right, -500, 372},
                         Fall{Dock::Left, -500, 25}, Fall{Dock::Top, -10, 90}, Fall{Dock::Bottom, -10, 110}}) {
        Dockfenster w(f.Seite);
        EXPECT_EQ(w.Teiler->Nebeneinander(), w.Breit);
        EXPECT_EQ(w.Breit ? w.Teiler->RenderSize().Width : w.Teiler->RenderSize().Height, 3);
        EXPECT_EQ(w.Teiler->Ziel(), w.Bereich.get());
        w.Ziehe({f.Weg / 2, f.Weg});
        EXPECT_EQ(w.Groesse(), f.Groesse) << static_cast<int>(f.Seite) << " " << f.Weg;
    }
    // Less room left than MinExtra: the pane cannot grow, only shrink.
    Dockfenster oben(Dock::Top);
    oben.Teiler->SetValue(Splitter::MinExtraProperty(), 300.0);
    oben.Ziehe({30});
    EXPECT_EQ(oben.Groesse(), 100);
    oben.Ziehe({-30});
    EXPECT_EQ(oben.Groesse(), 70);
}

TEST(SplitterTest, AbbruchTastenUndBreite) {
    Dockfenster w(Dock::Left);
    // Escape during a drag puts the size back and ends the thumb's drag.
    w.Ziehe({60}, false);
    EXPECT_EQ(w.Groesse(), 160);
    w.Teiler->Focus();
    w.Taste(Key::Escape);
    EXPECT_EQ(w.Groesse(), 100);
    EXPECT_FALSE(w.Teiler->IsDragging());
    EXPECT_FALSE(w.Teiler->Zieht());

    w.Taste(Key::Right);
    EXPECT_EQ(w.Groesse(), 110);
    w.Teiler->SetValue(Splitter::KeyboardIncrementProperty(), 30.0);
    w.Taste(Key::Left);
    EXPECT_EQ(w.Groesse(), 80);
    w.Taste(Key::Down);  // off the axis
    EXPECT_EQ(w.Groesse(), 80);

    // A splitter with nothing before it on its side does nothing.
    DockPanel::SetDock(w.Teiler.get(), Dock::Right);
    w.Layout();
    EXPECT_EQ(w.Teiler->Ziel(), nullptr);
    w.Taste(Key::Left);
    EXPECT_EQ(w.Groesse(), 80);

    w.Teiler->SetValue(Splitter::SplitterWidthProperty(), 8.0);
    w.Layout();
    EXPECT_EQ(w.Teiler->RenderSize().Width, 8);
    EXPECT_THROW(w.Teiler->SetValue(Splitter::SplitterWidthProperty(), 1001.0), plattform::ArgumentFehler);
    EXPECT_THROW(w.Teiler->SetValue(Splitter::KeyboardIncrementProperty(), 0.0), plattform::ArgumentFehler);
    EXPECT_THROW(w.Teiler->SetValue(Splitter::MinSizeProperty(), -1.0), plattform::ArgumentFehler);
    EXPECT_TRUE(w.Teiler->Focusable());
}

// A split container 404 × 100 in a window: panes of 200 each beside the 4-wide bar.
struct Teilung {
    std::shared_ptr<SplitContainer> Behaelter = std::make_shared<SplitContainer>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    double Breite = 404, Hoehe = 100;

    Teilung() {
        Behaelter->SetValue(SplitContainer::Panel1Property(), Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Kasten>())));
        Behaelter->SetValue(SplitContainer::Panel2Property(), Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Kasten>())));
        Behaelter->SetValue(SplitContainer::SplitterDistanceProperty(), 200.0);
        Wurzel = std::make_shared<Fensterwurzel>(Behaelter);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Layout();
    }
    ~Teilung() { Verwaltung.reset(); }
    void Layout() {
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), Breite, Hoehe);
    }
    Rect Lage(const char* teil) { return Behaelter->GetTemplateChild<UIElement>(teil, true)->Lage(); }
    double Abstand() const { return Behaelter->GetValue(SplitContainer::SplitterDistanceProperty()); }
};

TEST(SplitContainerTest, BereicheTeilerUndAusrichtung) {
    Teilung t;
    EXPECT_EQ(t.Lage("PART_Bereich1").Width, 200);
    EXPECT_EQ(t.Lage("PART_Teiler").X, 200);
    EXPECT_EQ(t.Lage("PART_Teiler").Width, 4);
    EXPECT_EQ(t.Lage("PART_Bereich2").X, 204);
    EXPECT_EQ(t.Lage("PART_Bereich2").Width, 200);

    // Horizontal: above and below, the distance bounded by the second pane's minimum 25.
    t.Behaelter->SetValue(SplitContainer::OrientationProperty(), Orientation::Horizontal);
    t.Behaelter->SetValue(SplitContainer::SplitterDistanceProperty(), 60.0);
    t.Layout();
    EXPECT_EQ(t.Lage("PART_Bereich1").Height, 60);
    EXPECT_EQ(t.Lage("PART_Bereich1").Width, 404);
    EXPECT_EQ(t.Lage("PART_Bereich2").Y, 64);
    t.Behaelter->SetValue(SplitContainer::SplitterDistanceProperty(), 90.0);
    t.Layout();
    EXPECT_EQ(t.Lage("PART_Bereich1").Height, 71);
    EXPECT_EQ(t.Lage("PART_Bereich2").Height, 25);

    // A collapsed pane leaves the other all the room and no bar.
    t.Behaelter->SetValue(SplitContainer::Panel1CollapsedProperty(), true);
    t.Layout();
    EXPECT_EQ(t.Lage("PART_Bereich2").Y, 0);
    EXPECT_EQ(t.Lage("PART_Bereich2").Height, 100);
    EXPECT_EQ(t.Behaelter->GetTemplateChild<UIElement>("PART_Teiler")->Visibility(), Visibility::Collapsed);

    t.Behaelter->SetValue(SplitContainer::IsSplitterFixedProperty(), true);
    t.Layout();
    EXPECT_FALSE(t.Behaelter->GetTemplateChild<UIElement>("PART_Teiler")->IsEnabled());
}

TEST(SplitContainerTest, GroessenwechselNachFesterSeiteUndTeilerZug) {
    struct Fall {
        FixedPanel Fest;
        double Abstand;
    };
    // From 400 usable to 200: both scale, or the fixed pane keeps its size.
    for (const Fall f : {Fall{FixedPanel::None, 50}, Fall{FixedPanel::Panel1, 100}, Fall{FixedPanel::Panel2, 0}}) {
        Teilung t;
        t.Behaelter->SetValue(SplitContainer::FixedPanelProperty(), f.Fest);
        t.Behaelter->SetValue(SplitContainer::SplitterDistanceProperty(), 100.0);
        t.Layout();
        t.Breite = 204;
        t.Layout();
        EXPECT_EQ(t.Abstand(), f.Abstand) << static_cast<int>(f.Fest);
        // Never below the minimum of 25 on screen.
        EXPECT_EQ(t.Lage("PART_Bereich1").Width, std::max(25.0, f.Abstand)) << static_cast<int>(f.Fest);
    }

    // The bar's keys and drags move the distance; Escape puts a live drag back.
    for (const FixedPanel fest : {FixedPanel::None, FixedPanel::Panel1, FixedPanel::Panel2}) {
        Teilung t;
        t.Behaelter->SetValue(SplitContainer::FixedPanelProperty(), fest);
        t.Layout();
        auto teiler = t.Behaelter->GetTemplateChild<GridSplitter>("PART_Teiler", true);
        teiler->Focus();
        t.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Right, ModifierKeys::None, false, 0, 0));
        t.Layout();
        EXPECT_EQ(t.Abstand(), 210) << static_cast<int>(fest);
        EXPECT_EQ(t.Lage("PART_Bereich1").Width, 210);
        EXPECT_EQ(t.Lage("PART_Bereich2").Width, 190);
        teiler->ZiehenBeginnt();
        teiler->Gezogen(-50, 0);
        t.Layout();
        EXPECT_EQ(t.Abstand(), 160) << static_cast<int>(fest);
        t.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, 0));
        t.Layout();
        EXPECT_EQ(t.Abstand(), 210) << static_cast<int>(fest);
        EXPECT_EQ(t.Lage("PART_Bereich1").Width, 210);
    }
}

}  // namespace
}  // namespace orvane::ui
