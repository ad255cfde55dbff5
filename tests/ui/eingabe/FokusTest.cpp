/*
 * Follows the keyboard focus through Tab and arrow keys, clicks, direct calls to Focus and changes
 * in the tree. Stopp builds focusable elements in tree order, key presses go through the input
 * manager, and the manager's Fokus is then compared with the element's own state. FocusManager
 * keeps a remembered element per focus scope beside the one current focus, so tests that remove
 * elements check both. Tests that use the keyboard alone need no Layout; those that click do.
 */
#include <gtest/gtest.h>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/eingabe/FocusManager.h"
#include "ui/eingabe/KeyboardNavigation.h"
#include "ui/eingabe/Schreibrichtung.h"

namespace orvane::ui {
namespace {

using test::Druecke;
using test::Feld;
using test::Fenster;
using test::Protokoll;

// Adds a focusable child. A negative tabIndex leaves the property unset, which is not the same as
// 0 or 1: such stops come after those with an index in the tests below.
std::shared_ptr<Feld> Stopp(Feld& eltern, const std::string& name, int tabIndex = -1) {
    auto k = eltern.Kind(name, Rect{0, 0, 10, 10});
    k->SetValue(UIElement::FocusableProperty(), true);
    if (tabIndex >= 0) k->SetValue(UIElement::TabIndexProperty(), tabIndex);
    return k;
}

// For elements made as Feld; null gives "-" so that a missing focus is readable in a failed
// comparison.
std::string Name(UIElement* e) { return e == nullptr ? "-" : dynamic_cast<Feld*>(e)->Name(); }

// Stops are sorted by TabIndex, and those without one follow in tree order. The tree order here is
// d1, d2, zwei, eins, because both d elements are inside P, which was added first; sorting gives
// eins, zwei, d1, d2.
TEST(FokusTest, TabReihenfolgeNachTabIndexDannBaum) {
    Fenster f;
    auto panel = f.Wurzel->Kind("P", Rect{});
    Stopp(*panel, "d1");
    Stopp(*f.Wurzel, "zwei", 2);
    Stopp(*panel, "d2");
    Stopp(*f.Wurzel, "eins", 1);
    auto weg = f.Wurzel->Kind("Weg", Rect{});
    Stopp(*weg, "versteckt");
    // Hiding or disabling a container takes the stops inside it out of the order, though they are
    // focusable themselves.
    weg->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    auto aus = f.Wurzel->Kind("Aus", Rect{});
    Stopp(*aus, "inaktiv");
    aus->SetValue(UIElement::IsEnabledProperty(), false);
    auto kein = Stopp(*f.Wurzel, "keinStopp");
    // Focusable is not enough for Tab; IsTabStop can take an element out by itself.
    kein->SetValue(UIElement::IsTabStopProperty(), false);
    std::string reihe;
    for (const auto& s : f.Verwaltung->TabStopps()) reihe += Name(s.Element) + " ";
    EXPECT_EQ(reihe, "eins zwei d1 d2 ");
    // Reihenfolge is the place in the tree order counted from 0: d1 is 0, d2 is 1, zwei is 2 and
    // eins is 3.
    EXPECT_EQ(f.Verwaltung->TabStopps()[0].ToString(), "TabStopp { Element = Feld, TabIndex = 1, Reihenfolge = 3 }");
}

// The Tab key wraps at both ends, and with no focus yet it starts at the first stop. With Control
// or Alt it is left unhandled and the focus stays where it is.
TEST(FokusTest, TabLaeuftUmShiftTabRueckwaertsCtrlTabNicht) {
    Fenster f;
    auto a = Stopp(*f.Wurzel, "a");
    auto b = Stopp(*f.Wurzel, "b");
    auto c = Stopp(*f.Wurzel, "c");
    EXPECT_TRUE(f.Sende(Druecke(Key::Tab)));
    EXPECT_EQ(f.Verwaltung->Fokus(), a.get());
    EXPECT_TRUE(f.Verwaltung->TastaturFokus());
    // The focus is on the first stop, so going back wraps to the last.
    EXPECT_TRUE(f.Sende(Druecke(Key::Tab, ModifierKeys::Shift)));
    EXPECT_EQ(f.Verwaltung->Fokus(), c.get());
    EXPECT_FALSE(f.Verwaltung->BewegeFokus(false, false));  // last stop, no wrapping
    EXPECT_EQ(f.Verwaltung->Fokus(), c.get());
    f.Sende(Druecke(Key::Tab));
    EXPECT_EQ(f.Verwaltung->Fokus(), a.get());
    EXPECT_FALSE(f.Sende(Druecke(Key::Tab, ModifierKeys::Control)));
    EXPECT_FALSE(f.Sende(Druecke(Key::Tab, ModifierKeys::Alt)));
    EXPECT_EQ(f.Verwaltung->Fokus(), a.get());
    // A handled key-down is not navigation.
    a->AddHandler(UIElement::KeyDownEvent(), UIElement::KeyDownEvent()->NeuerHandler(
                                                 [](OrvaneObject*, RoutedEventArgs& e) { e.Handled = true; }));
    f.Sende(Druecke(Key::Tab));
    EXPECT_EQ(f.Verwaltung->Fokus(), a.get());
    EXPECT_TRUE(a->IsFocused());
    EXPECT_FALSE(b->IsFocused());
}

// Focus changes may nest. While A is losing the focus to B, its handler gives it to c; the inner
// change wins, the outer one notices this and stops, so Focus on B returns false and B gets no
// GotFocus.
TEST(FokusTest, LostFocusHandlerDerWeiterFokussiertGewinnt) {
    Fenster f;
    auto a = Stopp(*f.Wurzel, "a");
    auto b = Stopp(*f.Wurzel, "b");
    auto dritter = Stopp(*f.Wurzel, "c");
    ASSERT_TRUE(a->Focus());
    Protokoll p;
    p.Haenge(*b, UIElement::GotFocusEvent());
    p.Haenge(*dritter, UIElement::GotFocusEvent());
    a->AddHandler(UIElement::LostFocusEvent(), UIElement::LostFocusEvent()->NeuerHandler(
                                                   [&](OrvaneObject*, RoutedEventArgs&) { dritter->Focus(); }));
    EXPECT_FALSE(b->Focus());
    EXPECT_EQ(f.Verwaltung->Fokus(), dritter.get());
    EXPECT_FALSE(b->IsFocused());
    EXPECT_TRUE(dritter->HatFokus);
    EXPECT_EQ(p.Text(), "c:GotFocus");
}

// Focus on an element that cannot take it fails and does not look further, while a click climbs
// from the hit element to the nearest focusable ancestor.
TEST(FokusTest, FokusGehtAnFokussierbareVorfahrenUndNichtAnAndere) {
    Fenster f;
    auto container = Stopp(*f.Wurzel, "C");
    container->Ort = Rect{0, 0, 100, 100};
    auto innen = container->Kind("I", Rect{0, 0, 50, 50});
    f.Layout();
    EXPECT_FALSE(innen->Focus());  // not focusable
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 5, 5, ZeigerTasten::Links, ZeigerTasten::Links));
    EXPECT_EQ(f.Verwaltung->Fokus(), container.get());
    // Focus that came from a click is not marked as keyboard focus, in contrast to focus moved
    // with Tab.
    EXPECT_FALSE(f.Verwaltung->TastaturFokus());
    EXPECT_EQ(FocusManager::GetFocusedElement(f.Wurzel.get()), container.get());
}

// The focus starts on b, the last stop inside S, so Down has to leave or stay. Cycle goes back to
// a, Contained and None stay on b, and Continue goes on to the stop after S.
TEST(FokusTest, PfeiltastenFolgenDemNavigationsmodus) {
    struct Fall {
        KeyboardNavigationMode Modus;
        const char* Erwartet;
    };
    const Fall faelle[] = {{KeyboardNavigationMode::Cycle, "a"},
                           {KeyboardNavigationMode::Contained, "b"},
                           {KeyboardNavigationMode::Continue, "danach"},
                           {KeyboardNavigationMode::None, "b"}};
    for (const auto& fall : faelle) {
        // A new window per case, so that focus and mode do not carry over. No layout runs and the
        // stops share one rectangle, so Down follows the order of the stops here and not their
        // position.
        Fenster f;
        auto bereich = f.Wurzel->Kind("S", Rect{});
        auto a = Stopp(*bereich, "a");
        auto b = Stopp(*bereich, "b");
        Stopp(*f.Wurzel, "danach");
        KeyboardNavigation::SetDirectionalNavigation(bereich.get(), fall.Modus);
        ASSERT_TRUE(b->Focus());
        f.Sende(Druecke(Key::Down));
        EXPECT_EQ(Name(f.Verwaltung->Fokus()), fall.Erwartet) << static_cast<int>(fall.Modus);
    }
}

// When nobody handles the end of a composition, its text is sent on as one TextInput per
// character: "ab" gives two. Nothing has the focus, so the root receives the events.
TEST(FokusTest, UnbehandeltesKompositionsendeWirdTexteingabe) {
    Fenster f;
    Protokoll p;
    std::u32string zeichen;
    p.Haenge(*f.Wurzel, UIElement::TextCompositionEvent());
    p.Haenge(*f.Wurzel, UIElement::TextInputEvent(),
             [&](RoutedEventArgs& a) { zeichen += static_cast<TextInputEventArgs&>(a).Zeichen; });
    EXPECT_FALSE(f.Sende(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "ab", -1, 0)));
    EXPECT_EQ(p.Text(), "W:TextComposition W:TextInput W:TextInput");
    EXPECT_EQ(zeichen, U"ab");
}

// A scope must not remember an element that has left the tree, even if the removed part is an
// ancestor of that element.
TEST(FokusTest, EntferntesGemerktesElementWirdVergessen) {
    Fenster f;
    auto bereich = f.Wurzel->Kind("S", Rect{});
    FocusManager::SetIsFocusScope(bereich.get(), true);
    auto teil = bereich->Kind("T", Rect{});
    auto a = Stopp(*teil, "a");
    ASSERT_TRUE(a->Focus());
    EXPECT_EQ(FocusManager::GetFocusedElement(bereich.get()), a.get());
    // The root is given the same element by hand, so that two scopes have to forget it.
    f.Wurzel->SetValue(FocusManager::FocusedElementProperty(), static_cast<UIElement*>(a.get()));
    bereich->RemoveVisualChild(teil.get());
    EXPECT_EQ(FocusManager::GetFocusedElement(bereich.get()), nullptr);
    EXPECT_EQ(FocusManager::GetFocusedElement(f.Wurzel.get()), nullptr);
    // Neither S nor the root is focusable, so the focus has no ancestor to move to and becomes
    // null.
    EXPECT_EQ(f.Verwaltung->Fokus(), nullptr);
    EXPECT_FALSE(FocusManager::FokusZurueck(bereich.get()));
}

// Losing the ability to hold the focus acts like a removal. With a no longer focusable the focus
// moves to C; with C disabled, a is disabled too and no focusable ancestor remains.
TEST(FokusTest, NichtMehrFokussierbarOderInaktivGibtDenFokusAb) {
    Fenster f;
    auto c = Stopp(*f.Wurzel, "C");
    c->Ort = Rect{0, 0, 100, 100};
    auto a = Stopp(*c, "a");
    // Stopp makes fields of 10 by 10; new sizes must be set before Layout to count.
    a->Ort = Rect{0, 0, 50, 50};
    f.Layout();
    ASSERT_TRUE(a->Focus());
    a->SetValue(UIElement::FocusableProperty(), false);
    EXPECT_EQ(f.Verwaltung->Fokus(), c.get());
    a->SetValue(UIElement::FocusableProperty(), true);
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 5, 5, ZeigerTasten::Links, ZeigerTasten::Links));
    f.Verwaltung->Fange(a.get(), 1);
    EXPECT_EQ(f.Verwaltung->Fokus(), a.get());
    c->SetValue(UIElement::IsEnabledProperty(), false);  // the subtree loses focus, capture and hover
    EXPECT_EQ(f.Verwaltung->Fokus(), nullptr);
    EXPECT_EQ(f.Verwaltung->Fang(1), nullptr);
    EXPECT_FALSE(a->IsPointerOver());
}

// Right to left swaps Left and Right for an element and leaves Up as it is. No window or layout is
// needed, since just the property of the element is read here.
TEST(FokusTest, SchreibrichtungSpiegeltNurWaagrechtePfeile) {
    Feld e("E");
    e.SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    EXPECT_EQ(Schreibrichtung::Waagrecht(&e, Key::Left), Key::Right);
    EXPECT_EQ(Schreibrichtung::Waagrecht(&e, Key::Up), Key::Up);
    Feld l("L");
    EXPECT_EQ(Schreibrichtung::Waagrecht(&l, Key::Left), Key::Left);
    EXPECT_THROW(Schreibrichtung::Waagrecht(nullptr, Key::Left), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
