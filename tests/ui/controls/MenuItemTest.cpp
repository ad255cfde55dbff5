/*
 * Drives menu items, context menus, menu bars, separators and the native menu form through real
 * controls, then checks focus, click counts, open state, roles and accessibility data. Tests that
 * need input place their menu in a Menuefenster, which hands raw pointer and key events to the
 * input manager and lays out after each one. Kontextfenster and Untermenuefenster build on it and
 * start with a menu already open. Clicks are observed by handlers hung on ClickEvent, and
 * exceptions thrown inside such handlers are watched through test::Berichte.
 */
#include <gtest/gtest.h>

#include "tests/ui/controls/Menuehilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuBase.h"
#include "ui/controls/Border.h"
#include "ui/controls/Separator.h"
#include "ui/controls/Symbole.h"
#include "ui/eingabe/NativesMenue.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"

namespace orvane::ui {
namespace {

using test::Eintrag;
using test::Menue;

// Records the check state each Click sees.
void Spur(MenuItem& i, std::vector<std::string>& spur) {
    // Both captures are references, so the item and the vector have to outlive the last click.
    i.AddHandler(MenuItem::ClickEvent(), MenuItem::ClickEvent()->NeuerHandler([&spur, &i](OrvaneObject*, RoutedEventArgs&) {
        spur.push_back(i.IsChecked() ? "Click an" : "Click aus");
    }));
}

// A click counter kept alive by the handler it hangs in.
std::shared_ptr<int> Zaehle(MenuItem& i) {
    auto n = std::make_shared<int>(0);
    i.AddHandler(MenuItem::ClickEvent(),
                 MenuItem::ClickEvent()->NeuerHandler([n](OrvaneObject*, RoutedEventArgs&) { ++*n; }));
    // A further call for the same item hangs in a further handler with its own count, starting
    // again at 0.
    return n;
}

TEST(MenuItemTest, KopftextUndZugriffstaste) {
    struct Fall {
        std::string Kopf, Gezeigt;
        char32_t Taste;
    };
    // An underscore marks the character after it and vanishes from the shown text; the key is
    // reported in upper case, also for "ü". A doubled underscore stands for one literal underscore
    // and gives no key, and a trailing one stays as it is. In "Sp_eichern _unter" the first mark
    // wins, so the key is E, yet the second underscore disappears too. "_-x" loses its mark but
    // yields key 0, since a hyphen does not become an access key.
    const std::vector<Fall> faelle = {
        {"_Datei", "Datei", U'D'},         {"Bearbeiten", "Bearbeiten", 0}, {"_über", "über", U'Ü'},
        {"a__b", "a_b", 0},                {"Ende_", "Ende_", 0},           {"Sp_eichern _unter", "Speichern unter", U'E'},
        {"_1 Zeile", "1 Zeile", U'1'},     {"_-x", "-x", 0},
    };
    for (const auto& f : faelle) {
        MenuItem i;
        i.SetzeHeader(Inhalt(f.Kopf));
        // AlsText returns a pointer that is null when the header is no text, so this has to stop
        // the test before the dereference below.
        ASSERT_NE(i.AnzeigeKopf().AlsText(), nullptr) << f.Kopf;
        EXPECT_EQ(*i.AnzeigeKopf().AlsText(), f.Gezeigt) << f.Kopf;
        EXPECT_EQ(i.Zugriffstaste(), f.Taste) << f.Kopf;
        // Accessibility gets the header without its mark: "_Datei" is announced as "Datei".
        EXPECT_EQ(i.AutomationDaten().Name(), f.Gezeigt) << f.Kopf;
    }
    MenuItem objekt;
    auto element = std::make_shared<test::Ziel>();
    objekt.SetzeHeader(Inhalt(std::static_pointer_cast<UIElement>(element)));
    EXPECT_EQ(objekt.AnzeigeKopf().Element(), element) << "a header that is no text is shown as it is";
    // With no text to search for a mark, the key is 0, the same value as for a text without one.
    EXPECT_EQ(objekt.Zugriffstaste(), 0u);
}

TEST(MenuItemTest, EingabegesteNullIstLeer) {
    MenuItem i;
    i.SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+S"));
    EXPECT_EQ(i.AngezeigteGeste(), "Strg+S");
    i.SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>());
    // An empty optional does not come back as empty: the property turns it into an optional that
    // holds "", so code that reads it finds a string in both cases.
    EXPECT_EQ(i.GetValue(MenuItem::InputGestureTextProperty()), std::optional<std::string>(""));
    EXPECT_EQ(i.AngezeigteGeste(), "");
}

// A window with a focusable field and a context menu that is open once the constructor ends. The
// field covers x 10 to 110 and y 10 to 40, while the menu opens at 200, 100, so a press at 50, 20
// hits the field and lies outside the menu. The initializer of Feld may already call Setze,
// because the base struct is fully built before the members are.
struct Kontextfenster : test::Menuefenster {
    std::shared_ptr<test::Ziel> Feld = Setze(std::make_shared<test::Ziel>(), Rect{10, 10, 100, 30});
    std::shared_ptr<ContextMenu> Menu;

    explicit Kontextfenster(const std::vector<std::string>& koepfe) : Menu(Menue(koepfe)) {
        // The focus must be on the field before the menu opens, since tests expect it to return
        // there when the menu closes.
        Feld->Focus();
        ContextMenuService::Oeffne(Menu, Feld.get(), PlacementMode::Absolute, 200, 100);
        // Opening the menu does not go through Sende, so no layout has run for it yet; without
        // this pass the items would have no settled place.
        Layout();
    }
    // Dereferences without a check, so the index has to belong to an entry whose container is a
    // MenuItem.
    MenuItem& Punkt(int i) { return *Eintrag(*Menu, i); }
};

TEST(MenuItemTest, GleicheZugriffstasteWandertNurMitDemFokus) {
    Kontextfenster f({"_Kopieren", "_Klonen", "_Ende"});
    ASSERT_TRUE(f.Menu->IsOpen());
    auto a = Zaehle(f.Punkt(0)), b = Zaehle(f.Punkt(1));
    // K fits the first two items. Three presses move the focus to item 0, on to item 1 and round
    // again to item 0; each press searches onward from the item that has the focus.
    const std::vector<MenuItem*> erwartet = {&f.Punkt(0), &f.Punkt(1), &f.Punkt(0)};
    for (MenuItem* ziel : erwartet) {
        f.Taste(Key::K);
        EXPECT_EQ(f.Verwaltung->Fokus(), ziel);
    }
    EXPECT_EQ(*a + *b, 0) << "a shared key clicks nothing";
    EXPECT_TRUE(f.Menu->IsOpen());

    // E belongs to one item alone, so a single press clicks it at once instead of just moving the
    // focus.
    auto ende = Zaehle(f.Punkt(2));
    f.Taste(Key::E);
    EXPECT_EQ(*ende, 1) << "a key of one item clicks it";
    EXPECT_FALSE(f.Menu->IsOpen()) << "a click closes the context menu";
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Feld.get()) << "focus went back";
}

TEST(MenuItemTest, AnkreuzbarSchaltetVorDemKlick) {
    Kontextfenster f({"Raster"});
    auto& i = f.Punkt(0);
    i.SetValue(MenuItem::IsCheckableProperty(), true);
    std::vector<std::string> spur;
    Spur(i, spur);
    i.OnClick();
    // The item starts unchecked and the handler already reads the checked state, which shows that
    // the toggle comes before the Click event. A handler may therefore rely on IsChecked being the
    // new value.
    EXPECT_EQ(spur, std::vector<std::string>{"Click an"});
    EXPECT_TRUE(i.IsChecked());
    EXPECT_TRUE(Hat(i.AutomationDaten().Zustand(), AutomationZustand::Angekreuzt));
}

// A command whose permission the test sets by hand and which counts its runs. Changing Erlaubt
// announces nothing by itself: KannAusfuehrenGeaendert has to be raised afterwards for the item to
// ask again.
class Probebefehl : public IBefehl {
public:
    bool Erlaubt = true;
    int Ausgefuehrt = 0;
    bool KannAusfuehren(const Inhalt&) override { return Erlaubt; }
    void Ausfuehren(const Inhalt&) override { ++Ausgefuehrt; }
};

TEST(MenuItemTest, BefehlSperrtUndLaeuftNachDemKlick) {
    Kontextfenster f({"Senden"});
    auto& i = f.Punkt(0);
    auto befehl = std::make_shared<Probebefehl>();
    i.SetValue(MenuItem::CommandProperty(), std::shared_ptr<IBefehl>(befehl));
    befehl->Erlaubt = false;
    befehl->KannAusfuehrenGeaendert.Rufe();
    EXPECT_FALSE(i.IsEnabled());
    // OnClick is called directly, past any input handling that might hold back a disabled item, so
    // the count of 0 shows that the click path itself respects the command's refusal.
    i.OnClick();
    EXPECT_EQ(befehl->Ausgefuehrt, 0);
    befehl->Erlaubt = true;
    befehl->KannAusfuehrenGeaendert.Rufe();
    EXPECT_TRUE(i.IsEnabled());
    i.OnClick();
    EXPECT_EQ(befehl->Ausgefuehrt, 1);
}

// An exception from a Click handler can end in two ways. With a default Berichte it is reported
// and OnClick returns normally; with Berichte(false) the report counts as unhandled and the
// exception leaves OnClick with its own type.
TEST(MenuItemTest, FehlerImKlickWirdGemeldet) {
    Kontextfenster f({"Los"});
    auto& i = f.Punkt(0);
    i.AddHandler(MenuItem::ClickEvent(), MenuItem::ClickEvent()->NeuerHandler([](OrvaneObject*, RoutedEventArgs&) {
        throw plattform::UngueltigeOperation("kaputt");
    }));
    {
        // The surrounding block ends this recorder before the second one is created below, so the
        // two modes do not overlap.
        test::Berichte berichte;
        EXPECT_NO_THROW(i.OnClick());
        EXPECT_EQ(berichte.Texte, std::vector<std::string>{"kaputt"});
    }
    test::Berichte unbehandelt(false);
    EXPECT_THROW(i.OnClick(), plattform::UngueltigeOperation);
}

TEST(MenuItemTest, TastenImKontextmenue) {
    Kontextfenster f({"Eins", "Zwei", "Drei"});
    // With the middle item disabled, the reachable ones are 0 and 2. Down from a freshly opened
    // menu gives 0, then 2, then 0 again, and Up from 0 wraps back to 2.
    f.Punkt(1).SetValue(UIElement::IsEnabledProperty(), false);
    f.Taste(Key::Down);
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Punkt(0));
    f.Taste(Key::Down);
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Punkt(2)) << "disabled items are skipped";
    f.Taste(Key::Down);
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Punkt(0)) << "wraps around";
    f.Taste(Key::Up);
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Punkt(2));
    auto drei = Zaehle(f.Punkt(2));
    f.Taste(Key::Enter);
    EXPECT_EQ(*drei, 1);
    EXPECT_FALSE(f.Menu->IsOpen());

    // The same menu object is opened again after Enter closed it, so this also covers reuse. As in
    // the constructor, a layout has to follow by hand.
    ContextMenuService::Oeffne(f.Menu, f.Feld.get(), PlacementMode::Absolute, 200, 100);
    f.Layout();
    f.Taste(Key::Down);
    // The focused item sits on the outermost level, so Escape closes the whole menu; inside a
    // submenu it would close just that one.
    f.Taste(Key::Escape);
    EXPECT_FALSE(f.Menu->IsOpen());
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Feld.get());
}

TEST(MenuItemTest, DruckAusserhalbSchliesstUndErreichtNichtsDarunter) {
    Kontextfenster f({"Eins"});
    int erreicht = 0;
    f.Feld->AddHandler(UIElement::PointerPressedEvent(),
                       UIElement::PointerPressedEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++erreicht; }));
    ASSERT_TRUE(MenuBase::IstAngemeldet(f.Menu.get()));
    // This point is inside the field but outside the menu. The press is used up by closing the
    // menu, so the field's handler does not see it.
    f.Druecke(50, 20);
    f.Lasse(50, 20);
    EXPECT_FALSE(f.Menu->IsOpen());
    // A menu is registered with MenuBase while it is open and has to be taken out on closing.
    EXPECT_FALSE(MenuBase::IstAngemeldet(f.Menu.get()));
    EXPECT_EQ(erreicht, 0);

    f.Druecke(50, 20);
    EXPECT_EQ(erreicht, 1) << "with no menu open the press goes through";
    f.Lasse(50, 20);
}

TEST(MenuItemTest, KlickAufEinenPunktImMenue) {
    Kontextfenster f({"Eins", "Zwei"});
    auto zwei = Zaehle(f.Punkt(1));
    // Pointer events use root coordinates, so the item's own rectangle, starting at 0, 0, is
    // mapped to the root first.
    const Rect r = Visual::Transformiere(f.Punkt(1).LokalZuWurzel(), Rect{0, 0, f.Punkt(1).Lage().Width, f.Punkt(1).Lage().Height});
    // A row without height would put the click point on its edge, and the result would say nothing
    // about the item.
    ASSERT_GT(r.Height, 0);
    f.Klicke(r.X + 2, r.Y + r.Height / 2);
    EXPECT_EQ(*zwei, 1);
    EXPECT_FALSE(f.Menu->IsOpen());
}

TEST(MenuItemTest, RollenNachOrtUndUnterpunkten) {
    test::Menuefenster f;
    auto leiste = std::make_shared<Menu>();
    auto blatt = std::make_shared<MenuItem>();
    auto kopf = std::make_shared<MenuItem>();
    // One entry of its own is what makes this item a header; blatt has none and stays a plain bar
    // item.
    kopf->Items().Add(Inhalt("Neu"));
    leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(blatt)));
    leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(kopf)));
    leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Separator>())));
    leiste->Items().Add(Inhalt("Text"));
    f.Setze(leiste, Rect{0, 0, 400, 30});
    EXPECT_EQ(blatt->Role(), MenuItemRole::BarItem);
    EXPECT_EQ(kopf->Role(), MenuItemRole::BarHeader);
    EXPECT_EQ(MenuBase::KinderFolge(*leiste).size(), 3u) << "the separator is skipped";
    // The index counts entries of Items, separator included, so the text entry is number 3 here
    // although KinderFolge lists just three children.
    auto* erzeugt = Eintrag(*leiste, 3);
    ASSERT_NE(erzeugt, nullptr) << "a plain item gets a menu item";
    EXPECT_EQ(*erzeugt->AnzeigeKopf().AlsText(), "Text");
    EXPECT_EQ(erzeugt->Role(), MenuItemRole::BarItem);

    auto kontext = Menue({"a"});
    // The item was put into Items as an element, so it can be read from there directly, before any
    // layout has asked the generator for a container.
    auto* punkt = dynamic_cast<MenuItem*>(kontext->Items().Item(0).Element().get());
    f.Setze(kontext, Rect{0, 50, 100, 100});
    EXPECT_EQ(punkt->Role(), MenuItemRole::SubItem);
    punkt->Items().Add(Inhalt("b"));
    // The role is worked out anew as soon as an entry is added; no layout runs between the two
    // lines.
    EXPECT_EQ(punkt->Role(), MenuItemRole::SubHeader);
    EXPECT_TRUE(Hat(punkt->AutomationDaten().Aktionen(), AutomationAktionen::AufZuklappen));
}

TEST(MenuItemTest, MenueleisteUeberF10UndAlt) {
    test::Menuefenster f;
    auto leiste = std::make_shared<Menu>();
    // The entries are plain strings, so the items that take the focus below are containers made by
    // the generator.
    for (const char* k : {"_Datei", "_Hilfe"}) leiste->Items().Add(Inhalt(k));
    f.Setze(leiste, Rect{0, 0, 400, 30});
    auto feld = f.Setze(std::make_shared<test::Ziel>(), Rect{10, 100, 100, 30});
    feld->Focus();
    EXPECT_EQ(Menu::Hauptmenue(f.Wurzel.get()), leiste.get());

    f.Taste(Key::F10);
    EXPECT_EQ(f.Verwaltung->Fokus(), Eintrag(*leiste, 0)) << "menu mode";
    f.Taste(Key::Right);
    EXPECT_EQ(f.Verwaltung->Fokus(), Eintrag(*leiste, 1));
    f.Taste(Key::F10);
    EXPECT_EQ(f.Verwaltung->Fokus(), feld.get()) << "leaving menu mode returns focus";

    // The two events are sent singly because Taste would give both the same modifiers. Here the
    // press carries Alt and the release carries none.
    f.Sende(EingabeEreignis::Taste(true, Key::LeftAlt, ModifierKeys::Alt, false, 0, 0));
    f.Sende(EingabeEreignis::Taste(false, Key::LeftAlt, ModifierKeys::None, false, 0, 0));
    EXPECT_EQ(f.Verwaltung->Fokus(), Eintrag(*leiste, 0)) << "a lone Alt toggles menu mode";

    // The lone Alt left the focus in the bar, so it is put back on the field before the next case.
    feld->Focus();
    f.Sende(EingabeEreignis::Taste(true, Key::LeftAlt, ModifierKeys::Alt, false, 0, 0));
    // X is pressed between the press and the release of Alt, so the release must no longer switch
    // to menu mode.
    f.Sende(EingabeEreignis::Taste(true, Key::X, ModifierKeys::Alt, false, 0, 0));
    f.Sende(EingabeEreignis::Taste(false, Key::LeftAlt, ModifierKeys::None, false, 0, 0));
    EXPECT_EQ(f.Verwaltung->Fokus(), feld.get()) << "Alt with another key is no lone Alt";

    auto hilfe = Zaehle(*Eintrag(*leiste, 1));
    // The focus is in the field at this moment, so the key has to find its way to the main menu
    // from outside it.
    f.Taste(Key::H, ModifierKeys::Alt);
    EXPECT_EQ(*hilfe, 1) << "Alt and an access key of the main menu";
}

// The element's rectangle in root coordinates, as the pointer shorthands need them. It is built
// from the last layout, so it has to be read again after anything that moves the element.
Rect Ort(const UIElement& e) {
    return Visual::Transformiere(e.LokalZuWurzel(), Rect{0, 0, e.Lage().Width, e.Lage().Height});
}

// A context menu whose first item "Datei" has the subitems "Neu" and "Öffnen".
struct Untermenuefenster : Kontextfenster {
    Untermenuefenster() : Kontextfenster({"Datei", "Ende"}) {
        // The base window has an Inhalt member that hides the type of the same name, hence the
        // qualified ui::Inhalt. The menu is already open at this point: its first item turns from
        // a leaf into a header while shown, and the layout below takes that up.
        Punkt(0).Items().Add(ui::Inhalt("Neu"));
        Punkt(0).Items().Add(ui::Inhalt("Öffnen"));
        Layout();
    }
    MenuItem& Kopf() { return Punkt(0); }
    // Hands the pointer on unchecked; it is null when there is no MenuItem container at that
    // index.
    MenuItem* Unter(int i) { return Eintrag(Kopf(), i); }
};

// One gesture runs from the bar into the submenu: press on the header, move with the button held,
// release over an entry. The entry is clicked although the press did not start on it.
TEST(MenuItemTest, DruckAufKopfZiehenUndLoslassenKlickt) {
    test::Menuefenster f;
    auto leiste = std::make_shared<Menu>();
    auto datei = std::make_shared<MenuItem>();
    datei->SetzeHeader(ui::Inhalt("_Datei"));
    datei->Items().Add(ui::Inhalt("Neu"));
    datei->Items().Add(ui::Inhalt("Öffnen"));
    leiste->Items().Add(ui::Inhalt(std::static_pointer_cast<UIElement>(datei)));
    f.Setze(leiste, Rect{0, 0, 400, 30});
    ASSERT_EQ(datei->Role(), MenuItemRole::BarHeader);
    const Rect kopf = Ort(*datei);
    f.Druecke(kopf.X + 5, kopf.Y + kopf.Height / 2);
    ASSERT_TRUE(datei->IsSubmenuOpen()) << "a press on a header opens its submenu";
    // A bar is always visible, so it counts as registered while a submenu of it is open rather
    // than while it is shown.
    EXPECT_TRUE(MenuBase::IstAngemeldet(leiste.get()));
    auto* oeffnen = Eintrag(*datei, 1);
    ASSERT_NE(oeffnen, nullptr);
    EXPECT_EQ(oeffnen->Role(), MenuItemRole::SubItem);
    const Rect ziel = Ort(*oeffnen);
    EXPECT_GE(ziel.Y, kopf.Y + kopf.Height) << "a bar header's submenu opens below it";
    auto geklickt = Zaehle(*oeffnen);
    // Links says the button is still held; without it this would be a mere hover and not a drag.
    f.Bewege(ziel.X + 5, ziel.Y + ziel.Height / 2, ZeigerTasten::Links);
    f.Lasse(ziel.X + 5, ziel.Y + ziel.Height / 2);
    EXPECT_EQ(*geklickt, 1);

    // The point lies well below the bar, which is 30 high, and away from the header on its left.
    f.Druecke(300, 200);
    EXPECT_FALSE(datei->IsSubmenuOpen()) << "a press elsewhere closes the bar's submenus";
    EXPECT_FALSE(MenuBase::IstAngemeldet(leiste.get()));
    f.Lasse(300, 200);
}

TEST(MenuItemTest, UntermenueMitTastenUndZeiger) {
    Untermenuefenster f;
    f.Taste(Key::Down);
    ASSERT_EQ(f.Verwaltung->Fokus(), &f.Kopf());
    f.Taste(Key::Right);
    ASSERT_TRUE(f.Kopf().IsSubmenuOpen());
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Unter(0)) << "Right opens the submenu at its first item";
    f.Taste(Key::Down);
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Unter(1));
    f.Taste(Key::Left);
    EXPECT_FALSE(f.Kopf().IsSubmenuOpen());
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Kopf());
    // On a header Enter opens the submenu instead of clicking and closing the menu, as it does on
    // a leaf.
    f.Taste(Key::Enter);
    ASSERT_TRUE(f.Kopf().IsSubmenuOpen());
    f.Taste(Key::Escape);
    EXPECT_FALSE(f.Kopf().IsSubmenuOpen()) << "Escape closes one level";
    EXPECT_TRUE(f.Menu->IsOpen());

    // Both rectangles are taken while the submenu is closed and the context menu has its final
    // layout.
    const Rect kopf = Ort(f.Kopf()), ende = Ort(f.Punkt(1));
    // Bewege holds no button by default, so this is pure hovering. The focus follows the pointer,
    // first to the header and then to its sibling.
    f.Bewege(kopf.X + 5, kopf.Y + 5);
    EXPECT_TRUE(f.Kopf().IsSubmenuOpen()) << "hovering a submenu header opens it";
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Kopf());
    f.Bewege(ende.X + 5, ende.Y + 5);
    EXPECT_FALSE(f.Kopf().IsSubmenuOpen()) << "hovering a sibling leaf closes it";
    EXPECT_EQ(f.Verwaltung->Fokus(), &f.Punkt(1));
}

// Builds a chain of 33 nested items to test the limit of 32. The item at index n has depth n + 1,
// so kette[31] is the deepest one that may open and kette[32] is one too deep.
TEST(MenuItemTest, HoechstensZweiunddreissigEbenen) {
    test::Menuefenster f;
    auto wurzel = Menue({"1"});
    std::vector<MenuItem*> kette{Eintrag(*wurzel, 0)};
    f.Setze(wurzel, Rect{0, 0, 100, 100});
    // Looked up again after the menu has been placed and laid out, so that the chain starts at the
    // container now in use.
    kette[0] = Eintrag(*wurzel, 0);
    for (int tiefe = 2; tiefe <= 33; ++tiefe) {
        auto naechstes = std::make_shared<MenuItem>();
        kette.back()->Items().Add(ui::Inhalt(std::static_pointer_cast<UIElement>(naechstes)));
        // No layout runs inside the loop, so the template is applied by hand before the next level
        // is hung below this one.
        kette.back()->ApplyTemplate();
        // The chain holds bare pointers. The shared pointer ends with this round of the loop, and
        // from then on the parent's Items keep the item alive.
        kette.push_back(naechstes.get());
    }
    EXPECT_EQ(MenuItem::Tiefe(kette[31]), 32);
    EXPECT_EQ(MenuItem::Tiefe(kette[32]), 33);
    EXPECT_EQ(MenuItem::Wurzel(kette[32]), wurzel.get());
    kette[31]->SetzeSubmenuOffen(true);
    EXPECT_TRUE(kette[31]->IsSubmenuOpen());
    {
        test::Berichte berichte;
        kette[32]->SetzeSubmenuOffen(true);
        // The refusal leaves the item closed in both modes: here the error is reported, and below
        // it is thrown.
        EXPECT_FALSE(kette[32]->IsSubmenuOpen());
        EXPECT_EQ(berichte.Texte, std::vector<std::string>{"Untermenüs sind höchstens 32 Ebenen tief."});
    }
    test::Berichte unbehandelt(false);
    EXPECT_THROW(kette[32]->SetzeSubmenuOffen(true), plattform::UngueltigeOperation);
    EXPECT_FALSE(kette[32]->IsSubmenuOpen());
}

// The row's check mark, icon, arrow and gesture as V (visible), H (hidden) or C (collapsed).
std::string Zeilenbild(MenuItem& i) {
    // Expects a Grid whose first child is a Border around a DockPanel, with check mark, icon,
    // arrow and gesture as its first four children in that order. If one of these types does not
    // match, the result is "?", so a changed template shows up as a failed comparison and not as a
    // null access. Moving the parts means changing this function too.
    auto* raster = dynamic_cast<Grid*>(i.Vorlagenwurzel());
    auto* flaeche = raster != nullptr ? dynamic_cast<Border*>(raster->Children().Item(0)) : nullptr;
    auto* zeile = flaeche != nullptr ? dynamic_cast<DockPanel*>(flaeche->Child().get()) : nullptr;
    if (zeile == nullptr) return "?";
    std::string s;
    // The enum value serves as an index into "VHC", which relies on the order Visible, Hidden,
    // Collapsed with the values 0, 1 and 2.
    for (int k : {0, 1, 2, 3}) s += "VHC"[static_cast<int>(zeile->Children().Item(k)->Visibility())];
    return s;
}

TEST(MenuItemTest, ZeileZeigtNachRolleHakenSymbolUndGeste) {
    Kontextfenster f({"a", "b", "c", "d", "e"});
    auto icon = Symbole::Plus();
    f.Punkt(1).SetValue(MenuItem::IsCheckedProperty(), true);
    f.Punkt(2).SetValue(MenuItem::IconProperty(), icon);
    f.Punkt(3).SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+S"));
    f.Punkt(4).SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+S"));
    f.Punkt(4).Items().Add(ui::Inhalt("x"));
    f.Layout();
    // haken, symbol, pfeil, geste
    EXPECT_EQ(Zeilenbild(f.Punkt(0)), "HCCC") << "the check keeps its room in a submenu without icon";
    EXPECT_EQ(Zeilenbild(f.Punkt(1)), "VCCC");
    // The icon takes over the room of the check mark: the mark goes from hidden to collapsed, and
    // the icon becomes visible.
    EXPECT_EQ(Zeilenbild(f.Punkt(2)), "CVCC");
    EXPECT_EQ(Zeilenbild(f.Punkt(3)), "HCCV");
    EXPECT_EQ(Zeilenbild(f.Punkt(4)), "HCVC") << "a header shows its arrow and no gesture";

    test::Menuefenster g;
    auto leiste = std::make_shared<Menu>();
    leiste->Items().Add(ui::Inhalt("Datei"));
    g.Setze(leiste, Rect{0, 0, 400, 30});
    // A bar item shows none of the four parts and keeps no room for the check mark.
    EXPECT_EQ(Zeilenbild(*Eintrag(*leiste, 0)), "CCCC");
}

TEST(MenuItemTest, BarrieremusterKlickenUndKlappen) {
    Untermenuefenster f;
    auto* kopf = static_cast<UIElementAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(&f.Kopf()));
    // A static_cast checks nothing at run time, so the interface named here has to match the
    // pattern asked for.
    auto* klappe = static_cast<IExpandCollapseProvider*>(kopf->GetPattern(PatternInterface::ExpandCollapse));
    ASSERT_NE(klappe, nullptr);
    klappe->Expand();
    EXPECT_TRUE(f.Kopf().IsSubmenuOpen());
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Expanded);
    klappe->Collapse();
    EXPECT_FALSE(f.Kopf().IsSubmenuOpen());

    auto geklickt = Zaehle(f.Punkt(1));
    auto* blatt = static_cast<UIElementAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(&f.Punkt(1)));
    auto* ausloesen = static_cast<IInvokeProvider*>(blatt->GetPattern(PatternInterface::Invoke));
    ASSERT_NE(ausloesen, nullptr);
    // Invoke takes the same way as a user's click, so handlers on ClickEvent run, here exactly
    // once.
    ausloesen->Invoke();
    EXPECT_EQ(*geklickt, 1);
}

TEST(MenuItemTest, TrennlinieInTextfarbeOderEigenemGrund) {
    test::Menuefenster f;
    auto linie = std::make_shared<Separator>();
    const auto tinte = std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 10, 20, 30}));
    linie->SetValue(Control::ForegroundProperty(), tinte);
    f.Setze(linie, Rect{0, 0, 100, 9});
    auto* rand = dynamic_cast<Border*>(linie->Vorlagenwurzel());
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), tinte);
    EXPECT_EQ(rand->GetValue(FrameworkElement::MarginProperty()), (Thickness{0, 4, 0, 4}));
    EXPECT_EQ(rand->Lage().Height, 1);
    const auto grund = std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 200, 0, 0}));
    linie->SetValue(Control::BackgroundProperty(), grund);
    // A background of its own wins over the text colour, and the line takes it on without another
    // layout.
    EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), grund);
    EXPECT_FALSE(linie->Focusable());
}

TEST(MenuItemTest, DasNativeMenueLiestEintraegeTrennerUndSchlichteGlieder) {
    auto menue = std::make_shared<ContextMenu>();
    auto element = [](const auto& e) { return Inhalt(std::static_pointer_cast<UIElement>(e)); };
    auto eintrag = [](const std::string& kopf) {
        auto i = std::make_shared<MenuItem>();
        i->SetzeHeader(Inhalt(kopf));
        return i;
    };
    auto datei = eintrag("_Datei");
    auto haken = eintrag("Zeilen_umbruch");
    haken->SetValue(MenuItem::IsCheckableProperty(), true);
    haken->SetValue(MenuItem::IsCheckedProperty(), true);
    haken->SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+U"));
    datei->Items().Add(element(haken));
    datei->Items().Add(element(std::make_shared<Separator>()));
    datei->Items().Add(Inhalt("a_b"));
    auto verborgen = eintrag("Verborgen");
    verborgen->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    auto aus = eintrag("Aus");
    aus->SetValue(UIElement::IsEnabledProperty(), false);
    // The order matters for the numbers checked below: header, collapsed item, separator, disabled
    // item.
    for (const auto& i : {element(datei), element(verborgen), element(std::make_shared<Separator>()), element(aus)})
        menue->Items().Add(i);

    const auto e = NativesMenue::Aus(menue);
    ASSERT_EQ(e->size(), 3u) << "the collapsed item is left out";
    // A reference into the list behind e, which therefore has to live until the end of the test.
    const auto& kopf = (*e)[0];
    EXPECT_EQ(kopf.Text, "_Datei");
    EXPECT_EQ(kopf.Zugriffszeichen, u'D');
    EXPECT_TRUE(kopf.Aktiviert);
    ASSERT_EQ(kopf.Kinder->size(), 3u);
    const auto& k = *kopf.Kinder;
    // An entry made from a MenuItem keeps it as its source; the plain text entry below has none.
    EXPECT_EQ(k[0].Quelle, std::static_pointer_cast<IMenuequelle>(haken));
    // Text keeps the underscore marks for the native menu, whereas Klartext is the header without
    // them.
    EXPECT_EQ(k[0].Klartext, "Zeilenumbruch");
    EXPECT_EQ(k[0].Geste, "Strg+U");
    EXPECT_TRUE(k[0].Ankreuzbar && k[0].Angekreuzt);
    EXPECT_TRUE(k[1].Trenner);
    EXPECT_EQ(k[2].Text, "a__b") << "a plain entry's underscores stay literal";
    EXPECT_EQ(k[2].Quelle, nullptr);
    EXPECT_TRUE((*e)[1].Trenner);
    EXPECT_FALSE((*e)[2].Aktiviert);
    // Numbers are given depth first from 1: the header gets 1, its three entries 2 to 4, then the
    // separator 5 and the disabled item 6. The collapsed item uses up no number.
    std::vector<std::int32_t> ids{kopf.Id, k[0].Id, k[1].Id, k[2].Id, (*e)[1].Id, (*e)[2].Id};
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));

    const auto geklickt = Zaehle(*haken);
    // Counts on the disabled item, to show that choosing its entry reaches no Click handler.
    const auto ausGeklickt = Zaehle(*aus);
    k[0].Waehle();
    EXPECT_EQ(*geklickt, 1);
    EXPECT_FALSE(haken->IsChecked()) << "choosing a checkable entry toggles it as a click does";
    (*e)[2].Waehle();
    kopf.Waehle();
    EXPECT_EQ(*ausGeklickt, 0);
    EXPECT_FALSE(datei->IsSubmenuOpen()) << "a header with entries is no command";
}

}  // namespace
}  // namespace orvane::ui
