/*
 * Sends raw mouse, touch and wheel events into the input manager and checks both the routed events
 * that come out and the state left behind. The usual path is to place Feld elements under the
 * root, run Layout so that points can hit them, hook a Protokoll, send events and compare its
 * text. The log is cleared between steps so that a comparison covers just the step under test.
 * Events name a contact by its id, while the manager keeps contacts in a fixed number of slots and
 * an element's ZeigerUeberMaske holds one bit per slot.
 */
#include "ui/eingabe/EingabeVerwaltung.h"

#include <gtest/gtest.h>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"

namespace orvane::ui {
namespace {

using test::Feld;
using test::Fenster;
using test::Finger;
using test::Maus;
using test::Protokoll;
using A = EingabeArt;
using T = ZeigerTasten;

// Fenster already gives its root a manager, so a second one on the same root is an invalid
// operation. An element below a root is refused as a wrong argument instead, and Von climbs from
// such an element to the manager of its root.
TEST(EingabeVerwaltungTest, EineWurzelHatHoechstensEineVerwaltung) {
    Fenster f;
    try {
        EingabeVerwaltung zweite(f.Wurzel.get());
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Die Wurzel hat schon eine Eingabeverwaltung.");
    }
    auto kind = f.Wurzel->Kind("K", Rect{});
    EXPECT_THROW(EingabeVerwaltung{kind.get()}, plattform::ArgumentFehler);
    EXPECT_EQ(EingabeVerwaltung::Von(kind.get()), f.Verwaltung.get());
    // Without a parent there is no root with a manager to find, so the lookup answers null and
    // does not throw.
    Feld lose("L");
    EXPECT_EQ(EingabeVerwaltung::Von(&lose), nullptr);
}

// There are 16 slots for contacts. A press that finds no free slot is dropped before routing:
// Sende returns false although K would have handled it, and K's handler does not run.
TEST(EingabeVerwaltungTest, SiebzehnteBeruehrungWirdVerworfen) {
    Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{0, 0, 200, 200});
    f.Layout();
    Protokoll p;
    // Marking the press as handled makes Sende return true, so its result shows whether the press
    // reached K.
    p.Haenge(*k, UIElement::PointerPressedEvent(), [](RoutedEventArgs& a) { a.Handled = true; });
    for (std::uint32_t id = 1; id <= 16; ++id) EXPECT_TRUE(f.Sende(Finger(A::ZeigerGedrueckt, id, 5, 5)));
    // The 16 accepted presses are in the log; without clearing it the check for the dropped press
    // would compare against them.
    p.Leere();
    EXPECT_FALSE(f.Sende(Finger(A::ZeigerGedrueckt, 17, 5, 5)));
    EXPECT_EQ(p.Text(), "");
    // A touch release frees its slot; then the 17th contact gets one.
    f.Sende(Finger(A::ZeigerLosgelassen, 3, 5, 5));
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(3), nullptr);
    EXPECT_TRUE(f.Sende(Finger(A::ZeigerGedrueckt, 17, 5, 5)));
    // Ids above 2^31 - 1 are ordinary ids.
    f.Sende(Finger(A::ZeigerLosgelassen, 4, 5, 5));
    // As a signed 32-bit number this id would be negative, so the lookup must keep ids unsigned.
    EXPECT_TRUE(f.Sende(Finger(A::ZeigerGedrueckt, 0x80000001u, 5, 5)));
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(0x80000001u), k.get());
}

// Hover is a path from the outermost element to the innermost. Moving from A to B changes the path
// from C, A to C, B: the shared part C stays untouched, A is left first and then B is entered.
TEST(EingabeVerwaltungTest, VonGeschwisterZuGeschwisterVerlaesstNurDasAlte) {
    Fenster f;
    auto c = f.Wurzel->Kind("C", Rect{0, 0, 200, 100});
    auto a = c->Kind("A", Rect{0, 0, 50, 50});
    auto b = c->Kind("B", Rect{100, 0, 50, 50});
    f.Layout();
    Protokoll p;
    for (auto* e : {static_cast<UIElement*>(c.get()), static_cast<UIElement*>(a.get()), static_cast<UIElement*>(b.get())})
        p.Rand(*e);
    f.Sende(Maus(A::ZeigerBewegt, 10, 10));
    EXPECT_EQ(p.Text(), "C:PointerEntered A:PointerEntered");
    p.Leere();
    // C must not see an exit at all here, neither one of its own nor the one raised on A, so this
    // also shows that PointerExited does not bubble to the parent.
    c->AddHandler(UIElement::PointerExitedEvent(), UIElement::PointerExitedEvent()->NeuerHandler(
                                                       [&](OrvaneObject*, RoutedEventArgs&) { ADD_FAILURE(); }));
    f.Sende(Maus(A::ZeigerBewegt, 110, 10));
    EXPECT_EQ(p.Text(), "A:PointerExited B:PointerEntered");
    EXPECT_TRUE(c->IsPointerOver());
    EXPECT_FALSE(a->IsPointerOver());
    EXPECT_TRUE(b->IsPointerOver());
    // The mouse sits in slot 0, so its bit is 1 << 0 = 1. Going from A to B must neither clear
    // this bit on C nor add another.
    EXPECT_EQ(c->ZeigerUeberMaske, 1);
}

// IsPointerOver stays true while at least one contact is over the element, so it must follow the
// whole mask and not the last event.
TEST(EingabeVerwaltungTest, ZweiFingerHaltenIsPointerOverBisBeideGehen) {
    Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{0, 0, 50, 50});
    f.Layout();
    f.Sende(Finger(A::ZeigerGedrueckt, 1, 5, 5));
    f.Sende(Finger(A::ZeigerGedrueckt, 2, 6, 6));
    // The fingers take slots 0 and 1, which gives 1 | 2 = 3.
    EXPECT_EQ(k->ZeigerUeberMaske, 3);
    // This clears bit 0 and leaves 2 in the mask, which still counts as hovered.
    f.Sende(Finger(A::ZeigerLosgelassen, 1, 5, 5));
    EXPECT_TRUE(k->IsPointerOver());
    f.Sende(Finger(A::ZeigerLosgelassen, 2, 6, 6));
    EXPECT_FALSE(k->IsPointerOver());
}

// An exception from a handler must not leave the hover state half changed. The manager finishes
// the move to B, reports the error and then lets it reach the caller of Sende.
TEST(EingabeVerwaltungTest, FehlerInPointerExitedHaeltPointerEnteredNichtAuf) {
    test::Berichte berichte(false);
    Fenster f;
    auto a = f.Wurzel->Kind("A", Rect{0, 0, 50, 50});
    auto b = f.Wurzel->Kind("B", Rect{100, 0, 50, 50});
    f.Layout();
    Protokoll p;
    // Just B is logged, because A's part in the move is the handler that throws.
    p.Rand(*b);
    a->AddHandler(UIElement::PointerExitedEvent(),
                  UIElement::PointerExitedEvent()->NeuerHandler(
                      [](OrvaneObject*, RoutedEventArgs&) { throw plattform::UngueltigeOperation("kaputt"); }));
    f.Sende(Maus(A::ZeigerBewegt, 10, 10));
    try {
        // The exception arrives here after the move is complete, which is why the checks after the
        // catch find A left and B entered.
        f.Sende(Maus(A::ZeigerBewegt, 110, 10));
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "kaputt");
    }
    EXPECT_EQ(p.Text(), "B:PointerEntered");
    EXPECT_FALSE(a->IsPointerOver());
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), b.get());
    EXPECT_EQ(berichte.Texte, std::vector<std::string>{"kaputt"});  // offered once only
}

// While A holds the capture, hover is tested against A alone: the pointer is either over A or over
// nothing. The capture survives until no button is held, and then hover is worked out anew for the
// whole tree.
TEST(EingabeVerwaltungTest, FangLenktHoverUndEndetMitDerLetztenTaste) {
    Fenster f;
    auto a = f.Wurzel->Kind("A", Rect{0, 0, 50, 50});
    auto kind = a->Kind("AK", Rect{0, 0, 20, 20});
    auto b = f.Wurzel->Kind("B", Rect{100, 0, 50, 50});
    f.Layout();
    Protokoll p;
    p.Rand(*a);
    p.Haenge(*b, UIElement::PointerMovedEvent());
    // The fourth argument names the buttons held after the event and the fifth the one that
    // changed. Two buttons are held here so that releasing one of them can be told apart from
    // releasing the last.
    f.Sende(Maus(A::ZeigerGedrueckt, 30, 30, T::Links | T::Rechts, T::Rechts));
    EXPECT_TRUE(f.Verwaltung->Fange(a.get(), 1));
    EXPECT_TRUE(a->HasPointerCapture(1));
    p.Leere();
    // The point lies in B, outside the holder, so A is left and the contact is over nothing.
    f.Sende(Maus(A::ZeigerBewegt, 110, 10, T::Links | T::Rechts));
    EXPECT_EQ(p.Text(), "A:PointerExited");  // B sees nothing: the move goes to A
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), nullptr);
    p.Leere();
    f.Sende(Maus(A::ZeigerBewegt, 5, 5, T::Links | T::Rechts));
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), a.get());  // the holder, not its child
    EXPECT_FALSE(kind->IsPointerOver());
    // Right goes up but left is still held, so the capture must stay.
    f.Sende(Maus(A::ZeigerLosgelassen, 5, 5, T::Links, T::Rechts));
    EXPECT_EQ(f.Verwaltung->Fang(1), a.get());
    EXPECT_EQ(p.Text(), "A:PointerEntered");
    // No button is left, so the capture ends. The fresh hit test at (5, 5) finds AK; A was already
    // on the hover path and gets no second PointerEntered.
    f.Sende(Maus(A::ZeigerLosgelassen, 5, 5, T::Keine, T::Links));
    EXPECT_EQ(f.Verwaltung->Fang(1), nullptr);
    EXPECT_EQ(p.Text(), "A:PointerEntered A:PointerCaptureLost");
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), kind.get());  // hover again from a fresh hit test
    // A disabled element cannot capture.
    a->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_FALSE(f.Verwaltung->Fange(a.get(), 1));
    // B could capture, but no contact with id 99 has a slot, so there is nothing to capture.
    EXPECT_FALSE(f.Verwaltung->Fange(b.get(), 99));
}

// A press of a button that the slot already records as held means that its release did not arrive.
// The old contact is closed first, capture before hover, and the press then starts afresh with its
// own PointerEntered.
TEST(EingabeVerwaltungTest, VerpassteFreigabeRaeumtDenPlatzVorDemNeuenDruck) {
    Fenster f;
    auto a = f.Wurzel->Kind("A", Rect{0, 0, 50, 50});
    f.Layout();
    Protokoll p;
    p.Rand(*a);
    p.Haenge(*a, UIElement::PointerPressedEvent());
    f.Sende(Maus(A::ZeigerGedrueckt, 5, 5, T::Links, T::Links));
    // The capture is taken so that closing the old contact has to give it up as well.
    f.Verwaltung->Fange(a.get(), 1);
    p.Leere();
    f.Sende(Maus(A::ZeigerGedrueckt, 6, 6, T::Links, T::Links));  // left is still recorded as held
    EXPECT_EQ(p.Text(), "A:PointerCaptureLost A:PointerExited A:PointerEntered A:PointerPressed");
}

// A reset ends every contact as if it had gone away, with its events. The mouse has slot 0 and
// finger 9 has slot 1, so A's mask goes from 3 to 0 and A gets two exits.
TEST(EingabeVerwaltungTest, SetzeZurueckRaeumtAllePlaetze) {
    Fenster f;
    auto a = f.Wurzel->Kind("A", Rect{0, 0, 50, 50});
    f.Layout();
    Protokoll p;
    p.Rand(*a);
    f.Sende(Maus(A::ZeigerGedrueckt, 5, 5, T::Links, T::Links));
    f.Sende(Finger(A::ZeigerGedrueckt, 9, 6, 6));
    f.Verwaltung->Fange(a.get(), 1);
    p.Leere();
    f.Verwaltung->SetzeZurueck();
    EXPECT_EQ(p.Text(), "A:PointerCaptureLost A:PointerExited A:PointerExited");  // one exit per slot
    EXPECT_FALSE(a->IsPointerOver());
    EXPECT_EQ(a->ZeigerUeberMaske, 0);
    for (int i = 0; i < EingabeVerwaltung::Plaetze; ++i) EXPECT_FALSE(f.Verwaltung->Platz(i).Aktiv);
}

// A wheel event goes to the capture holder if there is one, otherwise to the element under the
// point. It does not recompute hover, unlike a move.
TEST(EingabeVerwaltungTest, RadGehtZumFaengerOhneHoverZuAendern) {
    Fenster f;
    auto a = f.Wurzel->Kind("A", Rect{0, 0, 50, 50});
    auto b = f.Wurzel->Kind("B", Rect{100, 0, 50, 50});
    f.Layout();
    Protokoll p;
    double rad = 0;
    for (auto* e : {a.get(), b.get()})
        p.Haenge(*e, UIElement::PointerWheelChangedEvent(), [&](RoutedEventArgs& x) {
            // The cast holds because this handler is hooked to PointerWheelChanged alone.
            rad = static_cast<PointerWheelEventArgs&>(x).RadY;
            x.Handled = true;
        });
    f.Sende(Maus(A::ZeigerBewegt, 110, 10));
    EXPECT_TRUE(f.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, 110, 10, 0, 3)));
    EXPECT_EQ(p.Text(), "B:PointerWheelChanged");
    EXPECT_EQ(rad, 3);
    f.Sende(Maus(A::ZeigerGedrueckt, 110, 10, T::Links, T::Links));
    // A takes the capture although the pointer is over B, which separates the wheel's target from
    // the hovered element.
    f.Verwaltung->Fange(a.get(), 1);
    p.Leere();
    f.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, 110, 10, 0, -1));
    EXPECT_EQ(p.Text(), "A:PointerWheelChanged");
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), b.get());  // a move would hover nothing; the wheel changes nothing
}

// Removing a subtree cleans up at once, without waiting for the next pointer event. Capture goes
// first, then hover from the inside out, and focus moves to the nearest focusable ancestor that is
// still in the tree.
TEST(EingabeVerwaltungTest, EntfernterTeilbaumVerliertHoverFangUndFokus) {
    Fenster f;
    auto c = f.Wurzel->Kind("C", Rect{0, 0, 100, 100});
    c->SetValue(UIElement::FocusableProperty(), true);
    auto t = c->Kind("T", Rect{0, 0, 50, 50});
    auto blatt = t->Kind("L", Rect{0, 0, 10, 10});
    blatt->SetValue(UIElement::FocusableProperty(), true);
    f.Layout();
    Protokoll p;
    for (auto* e : {static_cast<UIElement*>(c.get()), static_cast<UIElement*>(t.get()), static_cast<UIElement*>(blatt.get())})
        p.Rand(*e);
    // The press hits L, the innermost element, and L takes the focus because it is focusable.
    f.Sende(Maus(A::ZeigerGedrueckt, 5, 5, T::Links, T::Links));
    EXPECT_EQ(f.Verwaltung->Fokus(), blatt.get());
    f.Verwaltung->Fange(blatt.get(), 1);
    p.Leere();
    c->RemoveVisualChild(t.get());
    EXPECT_EQ(p.Text(), "L:PointerCaptureLost L:PointerExited T:PointerExited");
    EXPECT_EQ(f.Verwaltung->Fokus(), c.get());
    EXPECT_TRUE(c->IsFocused());
    EXPECT_FALSE(blatt->IsFocused());
    EXPECT_FALSE(blatt->HatFokus);
    // C lies under the same point and stays hovered, so the slot now names C without a new move.
    EXPECT_EQ(f.Verwaltung->ZeigerUeber(1), c.get());
    EXPECT_TRUE(c->IsPointerOver());
}

// The innermost element with a cursor normally decides, unless an ancestor sets ForceCursor.
// Changes to these properties take effect while the pointer rests.
TEST(EingabeVerwaltungTest, ErzwungenerCursorDesInhaltsGewinnt) {
    Fenster f;
    auto inhalt = f.Wurzel->Kind("I", Rect{0, 0, 200, 200});
    auto knopf = inhalt->Kind("K", Rect{0, 0, 50, 50});
    f.Layout();
    std::vector<std::string> gemeldet;
    auto h = MacheRueckruf<void(const std::shared_ptr<Cursor>&)>(
        [&](const std::shared_ptr<Cursor>& c) { gemeldet.push_back(c->ToString()); });
    f.Verwaltung->CursorGeaendert.Hinzu(h);
    knopf->SetValue(UIElement::CursorProperty(), Cursors::Von(CursorArt::Hand));
    f.Sende(Maus(A::ZeigerBewegt, 5, 5));
    // Shared pointers compare by address, so this relies on Cursors::Von giving the same object
    // for Hand on every call.
    EXPECT_EQ(f.Verwaltung->AktuellerCursor(), Cursors::Von(CursorArt::Hand));
    inhalt->SetValue(UIElement::CursorProperty(), Cursors::Von(CursorArt::Wait));
    inhalt->SetValue(UIElement::ForceCursorProperty(), true);
    EXPECT_EQ(f.Verwaltung->AktuellerCursor(), Cursors::Von(CursorArt::Wait));
    f.Sende(Maus(A::ZeigerVerlassen, 5, 5));
    // One entry per change of cursor; leaving the window falls back to Arrow.
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"Hand", "Wait", "Arrow"}));
}

}  // namespace
}  // namespace orvane::ui
