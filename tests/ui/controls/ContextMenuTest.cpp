/*
 * Drives context menus through simulated pointer, key and timer input and checks which menu opens,
 * where it lies and where focus goes. Each test builds its own Fenster with two nested fields that
 * carry one menu each, so a search that starts at the wrong element or climbs too far opens the
 * other menu. The placement test asks ContextMenu::Lage directly with made-up window sizes, and
 * the failure tests open the menu from code and read the collected error texts. Positions of open
 * menus are compared in root coordinates, which Ort supplies.
 */
#include <gtest/gtest.h>

#include "tests/ui/controls/Menuehilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/MenuBase.h"
#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {
namespace {

using test::Menue;

// An outer field with an inner one, each with a menu of its own.
struct Fenster : test::Menuefenster {
    // Members are initialised in the order they are declared, and Innen is created through Aussen,
    // so Aussen must stay in front of it.
    std::shared_ptr<test::Feld> Aussen = Setze(std::make_shared<test::Feld>("aussen", Rect{0, 0, 200, 100}), Rect{0, 0, 200, 100});
    // Covers x 10 to 70 and y 10 to 40. A click at (40, 20) therefore hits the inner field, one at
    // (150, 80) only the outer one.
    std::shared_ptr<test::Feld> Innen = Aussen->Kind("innen", Rect{10, 10, 60, 30});
    std::shared_ptr<ContextMenu> AussenMenue = Menue({"Aussen"});
    std::shared_ptr<ContextMenu> InnenMenue = Menue({"Innen eins", "Innen zwei"});

    // The inner field must be focusable for the keyboard test. Layout comes last so that the
    // fields have their places before a test sends input.
    Fenster() {
        Innen->SetValue(UIElement::FocusableProperty(), true);
        ContextMenuService::SetContextMenu(Aussen.get(), AussenMenue);
        ContextMenuService::SetContextMenu(Innen.get(), InnenMenue);
        Layout();
    }
    // The rectangle starts at 0, 0 because the transform to the root already contains the
    // element's position; passing the X and Y of Lage would count it twice.
    Rect Ort(const UIElement& e) const {
        return Visual::Transformiere(e.LokalZuWurzel(), Rect{0, 0, e.Lage().Width, e.Lage().Height});
    }
};

TEST(ContextMenuTest, RechteFreigabeSuchtVomZielAufwaerts) {
    Fenster f;
    f.Klicke(40, 20, ZeigerTasten::Rechts);
    ASSERT_TRUE(f.InnenMenue->IsOpen());
    EXPECT_FALSE(f.AussenMenue->IsOpen());
    EXPECT_EQ(f.InnenMenue->PlacementTarget(), f.Innen.get());
    // A menu opened by the pointer is placed by coordinates, not by the edges of its target,
    // although the target is still recorded.
    EXPECT_EQ(f.InnenMenue->Placement(), PlacementMode::Absolute);
    EXPECT_EQ(f.Ort(*f.InnenMenue).X, 40);
    EXPECT_EQ(f.Ort(*f.InnenMenue).Y, 20);
    EXPECT_EQ(f.Verwaltung->Fokus(), f.InnenMenue.get()) << "the open menu holds focus";

    // This is (45, 25), inside the open menu but also above the inner field, whose own menu must
    // not be opened afresh from here.
    f.Klicke(f.Ort(*f.InnenMenue).X + 5, f.Ort(*f.InnenMenue).Y + 5, ZeigerTasten::Rechts);
    EXPECT_TRUE(f.InnenMenue->IsOpen()) << "no menu over a context menu";
    EXPECT_FALSE(f.AussenMenue->IsOpen());

    f.Klicke(150, 80, ZeigerTasten::Rechts);
    EXPECT_TRUE(f.AussenMenue->IsOpen()) << "the press closed the first menu, the release opened the outer one";
    EXPECT_FALSE(f.InnenMenue->IsOpen());
}

TEST(ContextMenuTest, DeaktiviertesElementOeffnetKeinMenue) {
    Fenster f;
    f.Innen->SetValue(UIElement::IsEnabledProperty(), false);
    f.Klicke(40, 20, ZeigerTasten::Rechts);
    EXPECT_FALSE(f.InnenMenue->IsOpen());
    EXPECT_FALSE(f.AussenMenue->IsOpen()) << "the parent's menu is not asked either";
}

TEST(ContextMenuTest, BehandelteRechteFreigabeOeffnetTrotzdem) {
    Fenster f;
    // The handler sits on the click's target and marks the release as handled there. Opening the
    // menu must not depend on that mark.
    f.Innen->AddHandler(UIElement::PointerReleasedEvent(), UIElement::PointerReleasedEvent()->NeuerHandler(
                                                               [](OrvaneObject*, RoutedEventArgs& e) { e.Handled = true; }));
    f.Klicke(40, 20, ZeigerTasten::Rechts);
    EXPECT_TRUE(f.InnenMenue->IsOpen());
}

TEST(ContextMenuTest, TastenOeffnenUnterDemFokus) {
    struct Fall {
        Key Taste;
        ModifierKeys Mod;
        bool Oeffnet;
    };
    // The modifiers have to match exactly: an additional Control turns both opening keys into
    // something else.
    for (const Fall& fall : {Fall{Key::F10, ModifierKeys::Shift, true}, Fall{Key::Apps, ModifierKeys::None, true},
                             Fall{Key::F10, ModifierKeys::Control | ModifierKeys::Shift, false},
                             Fall{Key::Apps, ModifierKeys::Control, false}}) {
        Fenster f;
        // Keys go to the focused element, so the search for a menu starts at the inner field and
        // not under the pointer.
        f.Innen->Focus();
        f.Taste(fall.Taste, fall.Mod);
        ASSERT_EQ(f.InnenMenue->IsOpen(), fall.Oeffnet) << static_cast<int>(fall.Taste) << " " << static_cast<int>(fall.Mod);
        if (!fall.Oeffnet) continue;
        EXPECT_EQ(f.InnenMenue->Placement(), PlacementMode::Bottom);
        EXPECT_EQ(f.Ort(*f.InnenMenue).X, 10) << "left edges aligned";
        EXPECT_EQ(f.Ort(*f.InnenMenue).Y, 40) << "below the target";
        f.Taste(Key::Escape);
        EXPECT_FALSE(f.InnenMenue->IsOpen());
        // Closing hands focus back to the element that had it before the menu took it.
        EXPECT_EQ(f.Verwaltung->Fokus(), f.Innen.get());
    }
}

TEST(ContextMenuTest, LageUnterOderUeberDemZielUndRechtsNachLinks) {
    Fenster f;
    // Lage is a calculation that works on a closed menu: window width and height first, then the
    // menu's size of 50 by 20; the result is its top left corner.
    auto& m = *f.InnenMenue;
    m.SetValue(ContextMenu::PlacementTargetProperty(), static_cast<UIElement*>(f.Innen.get()));
    m.SetValue(ContextMenu::PlacementProperty(), PlacementMode::Bottom);
    EXPECT_EQ(m.Lage(400, 300, 50, 20), (Point{10, 40}));
    // Below, the menu would end at 40 + 20 = 60, past the window's 50; above, it would start at 10
    // - 20 = -10. Neither fits, so it keeps the place below.
    EXPECT_EQ(m.Lage(400, 50, 50, 20), (Point{10, 40})) << "no room above either: stays below";
    m.SetValue(ContextMenu::VerticalOffsetProperty(), -15.0);
    EXPECT_EQ(m.Lage(400, 300, 50, 20), (Point{10, 25}));
    // Below, it would end at 25 + 20 = 45, past 40, so it flips. Above the target that is 10 - 20
    // = -10, and the offset of -15 counts as +15, which gives 5.
    EXPECT_EQ(m.Lage(400, 40, 50, 20), (Point{10, 5})) << "above, the offset mirrored";
    m.SetValue(ContextMenu::VerticalOffsetProperty(), 0.0);
    f.Innen->SetValue(FrameworkElement::FlowDirectionProperty(), ui::FlowDirection::RightToLeft);
    m.SetValue(FrameworkElement::FlowDirectionProperty(), ui::FlowDirection::RightToLeft);
    // The target's right edge is at 10 + 60 = 70, so a menu 50 wide starts at 20.
    EXPECT_EQ(m.Lage(400, 300, 50, 20), (Point{20, 40})) << "right edges aligned";
    m.SetValue(ContextMenu::PlacementProperty(), PlacementMode::Absolute);
    m.SetValue(ContextMenu::HorizontalOffsetProperty(), 120.0);
    // From right to left the offset marks the menu's right edge: 120 - 50 = 70. With 30 the result
    // would be -20, so the menu starts at the pointer instead.
    EXPECT_EQ(m.Lage(400, 300, 50, 20), (Point{70, 0})) << "a pointer-opened menu ends at the pointer";
    m.SetValue(ContextMenu::HorizontalOffsetProperty(), 30.0);
    EXPECT_EQ(m.Lage(400, 300, 50, 20), (Point{30, 0})) << "unless that leaves the window";
}

TEST(ContextMenuTest, HaltenOeffnetNachEinerHalbenSekunde) {
    struct Fall {
        double Weg;
        bool Oeffnet;
    };
    // A finger may drift by up to 8 and still count as held; at 9 the hold is given up.
    for (const Fall& fall : {Fall{9, false}, Fall{8, true}}) {
        Fenster f;
        // The press is stamped 1000, so the hold is due at 1500 and the tick at 1499 must still
        // find the menu closed.
        f.Zeit = 1000;
        f.Druecke(30, 20, ZeigerTasten::Links, ZeigerArt::Touch, 7);
        f.Bewege(30 + fall.Weg, 20, ZeigerTasten::Links, ZeigerArt::Touch, 7);
        f.Takt(1499);
        EXPECT_FALSE(f.InnenMenue->IsOpen());
        f.Takt(1500);
        ASSERT_EQ(f.InnenMenue->IsOpen(), fall.Oeffnet) << fall.Weg;
        if (!fall.Oeffnet) continue;
        EXPECT_EQ(f.Ort(*f.InnenMenue).X, 30) << "at the press position";
        EXPECT_EQ(f.Ort(*f.InnenMenue).Y, 20);
        // Both counters are attached after the menu has opened, so they see nothing but the lift
        // that follows. It must neither reach the root as a release nor click an entry of the menu
        // that now lies under the finger.
        int unten = 0;
        f.Wurzel->AddHandler(UIElement::PointerReleasedEvent(), UIElement::PointerReleasedEvent()->NeuerHandler(
                                                                    [&](OrvaneObject*, RoutedEventArgs&) { ++unten; }));
        auto* erstes = test::Eintrag(*f.InnenMenue, 0);
        int geklickt = 0;
        erstes->AddHandler(MenuItem::ClickEvent(),
                           MenuItem::ClickEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++geklickt; }));
        f.Lasse(38, 20, ZeigerTasten::Links, ZeigerArt::Touch, 7);
        EXPECT_EQ(unten, 0) << "the lift is taken";
        EXPECT_EQ(geklickt, 0);
        EXPECT_TRUE(f.InnenMenue->IsOpen());
    }
}

TEST(ContextMenuTest, ZweiterFingerUndMausHaltenNicht) {
    Fenster f;
    f.Zeit = 1000;
    f.Druecke(30, 20, ZeigerTasten::Links, ZeigerArt::Touch, 7);
    f.Druecke(150, 80, ZeigerTasten::Links, ZeigerArt::Touch, 8);
    // Both fingers went down at 1000, so either hold would be due by now. The second press ended
    // the first hold and started none of its own.
    f.Takt(1600);
    EXPECT_FALSE(f.InnenMenue->IsOpen());
    EXPECT_FALSE(f.AussenMenue->IsOpen());
    f.Lasse(150, 80, ZeigerTasten::Links, ZeigerArt::Touch, 8);
    f.Lasse(30, 20, ZeigerTasten::Links, ZeigerArt::Touch, 7);

    f.Druecke(30, 20);
    f.Takt(2600);
    EXPECT_FALSE(f.InnenMenue->IsOpen()) << "a held mouse button opens nothing";
    f.Lasse(30, 20);
}

TEST(ContextMenuTest, OhneZielImFensterBleibtEsZu) {
    Fenster f;
    auto los = Menue({"x"});
    test::Ziel draussen;
    // A missing target and one that belongs to no window fail in the same way, with the same
    // message.
    for (UIElement* ziel : {static_cast<UIElement*>(nullptr), static_cast<UIElement*>(&draussen)}) {
        test::Berichte berichte;
        los->SetValue(ContextMenu::PlacementTargetProperty(), ziel);
        los->SetzeOffen(true);
        EXPECT_FALSE(los->IsOpen());
        EXPECT_EQ(berichte.Texte, std::vector<std::string>{"Das Kontextmenü braucht ein PlacementTarget in einem Fenster."});
    }
    // With false the collector still listens but does not count the error as handled, so it
    // reaches the caller. The target is still the outside element from the last round.
    test::Berichte unbehandelt(false);
    EXPECT_THROW(los->SetzeOffen(true), plattform::UngueltigeOperation);
    EXPECT_FALSE(los->IsOpen());
}

TEST(ContextMenuTest, VolleEbeneLaesstDasMenueZu) {
    Fenster f;
    std::vector<std::shared_ptr<OverlayEintrag>> eintraege;
    // Fills the layer exactly to its limit, so the menu opened below is the first entry too many.
    for (int i = 0; i < OverlayEbene::Hoechstzahl; ++i) {
        eintraege.push_back(std::make_shared<OverlayEintrag>(f.Innen.get()));
        f.Wurzel->Ebene().Oeffne(eintraege.back());
    }
    int geoeffnet = 0;
    auto zaehler = MacheRueckruf<void(ContextMenu&, const EventArgs&)>([&](ContextMenu&, const EventArgs&) { ++geoeffnet; });
    f.InnenMenue->Opened.Hinzu(zaehler);
    test::Berichte berichte;
    ContextMenuService::Oeffne(f.InnenMenue, f.Innen.get(), PlacementMode::Bottom, 0, 0);
    // A refused opening has to be undone completely: no Opened event, no registration with
    // MenuBase and no parent left behind.
    EXPECT_FALSE(f.InnenMenue->IsOpen());
    EXPECT_EQ(berichte.Texte, std::vector<std::string>{"Mehr als 256 Overlays sind gleichzeitig offen."});
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_FALSE(MenuBase::IstAngemeldet(f.InnenMenue.get()));
    EXPECT_EQ(f.InnenMenue->VisualParent(), nullptr) << "the failed entry let go of the menu";
}

TEST(ContextMenuTest, ZielVerlaesstDenBaum) {
    Fenster f;
    f.Klicke(40, 20, ZeigerTasten::Rechts);
    ASSERT_TRUE(f.InnenMenue->IsOpen());
    int zu = 0;
    auto zaehler = MacheRueckruf<void(ContextMenu&, const EventArgs&)>([&](ContextMenu&, const EventArgs&) { ++zu; });
    f.InnenMenue->Closed.Hinzu(zaehler);
    // The fixture still owns the inner field, so it is leaving the tree that closes the menu, not
    // the field's destruction. Closed must fire exactly once.
    f.Aussen->RemoveVisualChild(f.Innen.get());
    EXPECT_FALSE(f.InnenMenue->IsOpen());
    EXPECT_EQ(zu, 1);
}

}  // namespace
}  // namespace orvane::ui
