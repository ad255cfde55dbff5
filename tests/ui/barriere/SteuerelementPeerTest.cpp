/*
 * Drives controls the way an assistive client would: a test places a control in the window
 * fixture, obtains its automation peer, asks the peer for a pattern interface and then calls that
 * interface. Results are read back from the control as well as from the provider, so both views
 * have to agree. Refused calls are turned into message strings and compared as a whole, which
 * makes the error texts part of the tested behaviour. Providers are raw pointers that tests keep
 * while they change the control, so checks such as enabled state have to happen at the time of the
 * call. Where sizes, offsets or template parts matter, a layout pass runs before they are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/attrappen/ui/BarrierebaumAttrappe.h"
#include "tests/ui/controls/Menuehilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/Musteranbieter.h"
#include "ui/barriere/ScrollViewerAutomationPeer.h"
#include "ui/barriere/SelectorAutomationPeer.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/controls/BereichsGriff.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Chip.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Expander.h"
#include "ui/controls/ChipGroup.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Menu.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/controls/Selector.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {
namespace {

using P = PatternInterface;
using Z = AutomationZustand;

// The menu test window with an active accessibility tree that records its refresh requests.
struct Peerfenster : test::Menuefenster {
    test::BarrierebaumAttrappe Baum;
    // The observer is attached before activation, and the destructor undoes the two steps in
    // reverse order.
    Peerfenster() {
        Wurzel->SetzeBeobachter(&Baum);
        Baum.Aktiviere();
    }
    // Baum belongs to this struct and is destroyed before the base that supplies Wurzel. The
    // observer pointer therefore has to be cleared here, or the teardown of the elements could
    // still report to a tree that no longer exists.
    ~Peerfenster() {
        Baum.Deaktiviere();
        Wurzel->SetzeBeobachter(nullptr);
    }
};

// The pointer is non-owning for the tests: none of them deletes it, and they ask again for the
// same element whenever they need its peer.
AutomationPeer* PeerVon(UIElement& e) { return UIElementAutomationPeer::CreatePeerForElement(&e); }

// The cast checks nothing, so T has to be the interface that belongs to `id`; a mismatched pair
// would compile and misbehave. A null pattern stays null, and the tests rely on that to assert
// that a control does not offer a pattern. The peer itself is dereferenced without a check.
template <class T>
T* Muster(UIElement& e, P id) {
    return static_cast<T*>(PeerVon(e)->GetPattern(id));
}

// The message of the error of type F the call throws, with the parameter in front for argument
// errors ("x: ...").
template <class F, class Aufruf>
std::string Fehler(Aufruf aufruf) {
    // Catching by reference to F also accepts classes derived from F. An exception of another type
    // is not caught here and fails the test through GoogleTest.
    try {
        aufruf();
    } catch (const F& e) {
        // The branch is resolved at compile time because Parameter() is needed just for argument
        // errors. A range error on "value" thus yields "value: Erlaubt ist 0 bis 2.5.", while an
        // ElementNotEnabledException yields its bare message.
        if constexpr (std::is_base_of_v<plattform::ArgumentFehler, F>) return e.Parameter() + ": " + e.what();
        return e.what();
    }
    // A call that goes through returns a text that matches none of the expected messages, so a
    // missing refusal shows up as a failed comparison.
    return "kein Fehler";
}

// The elements of class T below `v` in the visual tree, depth first.
template <class T>
void Sammle(Visual& v, std::vector<T*>& aus) {
    // `v` itself is tested too, and the search continues below a match. Results are appended, so
    // the caller passes an empty vector if it wants to count.
    if (auto* t = dynamic_cast<T*>(&v)) aus.push_back(t);
    for (int i = 0; i < v.VisualChildrenCount(); ++i)
        if (Visual* k = v.GetVisualChild(i)) Sammle(*k, aus);
}

TEST(SteuerelementPeerTest, KnopfLoestAusUndKontrollkaestchenSchaltetDreiStufig) {
    Peerfenster f;
    auto knopf = f.Setze(std::make_shared<Button>(), Rect{0, 0, 80, 30});
    int klicks = 0;
    // The handler counts through a reference to the local, so the count shows whether Invoke
    // really raises the Click event, not just that it returned.
    knopf->AddHandler(ButtonBase::ClickEvent(), ButtonBase::ClickEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++klicks; }));
    auto* ausloesen = Muster<IInvokeProvider>(*knopf, P::Invoke);
    ASSERT_NE(ausloesen, nullptr);
    ausloesen->Invoke();
    EXPECT_EQ(klicks, 1);
    knopf->SetValue(UIElement::IsEnabledProperty(), false);
    // The provider was fetched while the button was still enabled. The refusal therefore proves
    // that the enabled state is checked on each Invoke, not when the pattern is handed out.
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { ausloesen->Invoke(); }),
              "Auslösen ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_EQ(klicks, 1);

    auto kasten = f.Setze(std::make_shared<CheckBox>(), Rect{0, 40, 80, 30});
    kasten->SetValue(ToggleButton::IsThreeStateProperty(), true);
    // A check box is switched, not triggered: it offers Toggle and leaves Invoke null, the reverse
    // of what the button is used for above.
    EXPECT_EQ(Muster<IInvokeProvider>(*kasten, P::Invoke), nullptr);
    auto* schalter = Muster<IToggleProvider>(*kasten, P::Toggle);
    ASSERT_NE(schalter, nullptr);
    EXPECT_EQ(schalter->ToggleState(), ToggleState::Off);
    // Each change of state reaches the accessibility tree through the control's data.
    const int vorher = f.Baum.Anforderungen;
    // Starting from Off, a three-state box goes On, Indeterminate and back to Off, so three calls
    // complete one cycle.
    for (const ToggleState erwartet : {ToggleState::On, ToggleState::Indeterminate, ToggleState::Off}) {
        schalter->Toggle();
        EXPECT_EQ(schalter->ToggleState(), erwartet);
    }
    // The lower bound allows a single change to request more than one refresh. Comparing with
    // `vorher` leaves out the requests made while the controls were set up.
    EXPECT_GE(f.Baum.Anforderungen, vorher + 3);

    // Classes derived further take their own step: a switch turns off again, a chip that is not
    // checkable stays as it is.
    auto schalter2 = f.Setze(std::make_shared<ToggleSwitch>(), Rect{0, 80, 80, 30});
    auto* umschalter = Muster<IToggleProvider>(*schalter2, P::Toggle);
    umschalter->Toggle();
    EXPECT_EQ(umschalter->ToggleState(), ToggleState::On);
    umschalter->Toggle();
    EXPECT_EQ(umschalter->ToggleState(), ToggleState::Off);
    auto chip = f.Setze(std::make_shared<Chip>(), Rect{0, 120, 80, 30});
    Muster<IToggleProvider>(*chip, P::Toggle)->Toggle();
    EXPECT_EQ(chip->IsChecked(), std::optional<bool>(false));
}

TEST(SteuerelementPeerTest, OptionsfeldWirdNurGewaehlt) {
    Peerfenster f;
    auto feld = f.Setze(std::make_shared<RadioButton>(), Rect{0, 0, 80, 30});
    // A radio button offers neither Toggle nor Invoke. Choosing it is expressed through
    // SelectionItem, since a second activation must not switch it off.
    EXPECT_EQ(Muster<IToggleProvider>(*feld, P::Toggle), nullptr);
    EXPECT_EQ(Muster<IInvokeProvider>(*feld, P::Invoke), nullptr);
    auto* wahl = Muster<ISelectionItemProvider>(*feld, P::SelectionItem);
    ASSERT_NE(wahl, nullptr);
    // Without a surrounding selector there is no container to name, so null is a regular answer
    // here.
    EXPECT_EQ(wahl->SelectionContainer(), nullptr);
    wahl->RemoveFromSelection();  // not selected: nothing to do
    feld->SetValue(UIElement::IsEnabledProperty(), false);
    // The field is disabled at this point, yet the message speaks of adding. For an unselected
    // field that refusal comes before the enabled check, whereas Select below reports the disabled
    // state.
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { wahl->AddToSelection(); }),
              "Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { wahl->Select(); }),
              "Wählen ist nicht möglich: Das Element ist nicht aktiv.");
    feld->SetValue(UIElement::IsEnabledProperty(), true);
    wahl->Select();
    EXPECT_TRUE(wahl->IsSelected());
    // Once the field is selected, adding it asks for a state that already holds, so the call
    // passes without an error. Before selection the same call was refused.
    wahl->AddToSelection();
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { wahl->RemoveFromSelection(); }),
              "Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen.");
    // The refused removal must leave the choice in place.
    EXPECT_TRUE(wahl->IsSelected());
}

TEST(SteuerelementPeerTest, RegisterkarteWirdGewaehltUndDatumsfeldLiestSeinenText) {
    Peerfenster f;
    auto reiter = f.Setze(std::make_shared<TabItem>(), Rect{0, 0, 80, 30});
    EXPECT_EQ(PeerVon(*reiter)->GetRolle(), AutomationRolle::Registerkarte);
    auto* wahl = Muster<ISelectionItemProvider>(*reiter, P::SelectionItem);
    ASSERT_NE(wahl, nullptr);
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { wahl->AddToSelection(); }),
              "Eine Registerkarte lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
    wahl->Select();
    // The selection is read through the static accessor on Selector, which shows that Select wrote
    // the same property a selector works with, although this tab stands in no tab control.
    EXPECT_TRUE(Selector::GetIsSelected(reiter.get()));
    // Tests a single bit of the state flags; other bits may be set as well, so comparing the whole
    // value for equality would be wrong.
    EXPECT_TRUE(static_cast<std::uint16_t>(PeerVon(*reiter)->GetZustand()) & static_cast<std::uint16_t>(Z::Ausgewaehlt));
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { wahl->RemoveFromSelection(); }),
              "Eine gewählte Registerkarte lässt sich nicht abwählen; eine andere wählen.");

    auto feld = f.Setze(std::make_shared<DatePicker>(), Rect{0, 40, 200, 32});
    // The format is fixed before any text is set, because "16.01.2025" has to be read as day,
    // month, year. With another default format the date could be rejected or read differently.
    feld->SetValue(DatePicker::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    EXPECT_EQ(PeerVon(*feld)->GetRolle(), AutomationRolle::Datumsfeld);
    auto* wert = Muster<IValueProvider>(*feld, P::Value);
    ASSERT_NE(wert, nullptr);
    wert->SetValue("16.01.2025");
    EXPECT_EQ(feld->SelectedDate(), std::optional(Datum::Aus(2025, 1, 16)));
    // Compared with the control's own text instead of a literal, so the check holds however the
    // control writes the date back.
    EXPECT_EQ(wert->Value(), feld->Text());
    auto* klappe = Muster<IExpandCollapseProvider>(*feld, P::ExpandCollapse);
    ASSERT_NE(klappe, nullptr);
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Collapsed);
    feld->SetValue(UIElement::IsEnabledProperty(), false);
    // Both providers were fetched while the field was enabled. Disabling turns the value read-only
    // and makes setting and expanding fail, each with the name of its own action in the message.
    EXPECT_TRUE(wert->IsReadOnly());
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { wert->SetValue("17.01.2025"); }),
              "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { klappe->Expand(); }),
              "Aufklappen ist nicht möglich: Das Element ist nicht aktiv.");
}

TEST(SteuerelementPeerTest, MenueeintragFolgtSeinenUnterpunkten) {
    Peerfenster f;
    auto leiste = std::make_shared<Menu>();
    auto datei = std::make_shared<MenuItem>();
    datei->SetzeHeader(Inhalt("Datei"));
    // This one sub-entry is what separates the two items: "Datei" becomes an expandable entry with
    // a popup, while "Ende" stays a leaf.
    datei->Items().Add(Inhalt("Neu"));
    auto blatt = std::make_shared<MenuItem>();
    blatt->SetzeHeader(Inhalt("Ende"));
    leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(datei)));
    leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(blatt)));
    f.Setze(leiste, Rect{0, 0, 400, 30});

    // An entry with a submenu opens instead of triggering, so it has no Invoke pattern and its
    // popup is announced in the state flags.
    EXPECT_EQ(Muster<IInvokeProvider>(*datei, P::Invoke), nullptr);
    auto* klappe = Muster<IExpandCollapseProvider>(*datei, P::ExpandCollapse);
    ASSERT_NE(klappe, nullptr);
    EXPECT_TRUE(Hat(PeerVon(*datei)->GetZustand(), Z::HatPopup));
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Collapsed);
    klappe->Expand();
    f.Layout();
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Expanded);
    klappe->Collapse();
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Collapsed);

    EXPECT_FALSE(Hat(PeerVon(*blatt)->GetZustand(), Z::HatPopup));
    EXPECT_EQ(Muster<IToggleProvider>(*blatt, P::Toggle), nullptr);
    // The cast goes from the peer straight to the interface and bypasses GetPattern. That way the
    // leaf's answers can be checked directly: it reports LeafNode, and Expand is refused because
    // there is nothing to open.
    auto* blattpeer = dynamic_cast<IExpandCollapseProvider*>(PeerVon(*blatt));
    ASSERT_NE(blattpeer, nullptr);
    EXPECT_EQ(blattpeer->ExpandCollapseState(), ExpandCollapseState::LeafNode);
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { blattpeer->Expand(); }), "Der Eintrag hat kein Untermenü.");
    blatt->SetValue(MenuItem::IsCheckableProperty(), true);
    // The same item returned null for Toggle a few steps earlier. Which patterns an entry offers
    // depends on its current properties, so a client has to ask again after such a change.
    auto* haken = Muster<IToggleProvider>(*blatt, P::Toggle);
    ASSERT_NE(haken, nullptr);
    haken->Toggle();
    EXPECT_TRUE(blatt->IsChecked());
    EXPECT_EQ(haken->ToggleState(), ToggleState::On);
}

// A list of five texts, 20 high per row, in a window of the menu tests.
struct Listenpeers : Peerfenster {
    // Initialised before the constructor body runs, so the body can fill the list and then place
    // it in the window. Five rows of 20 need 100 of the 200 available, so every entry fits without
    // scrolling.
    std::shared_ptr<ListBox> Liste = std::make_shared<ListBox>();
    Listenpeers() {
        for (const char* t : {"a", "b", "c", "d", "e"}) Liste->Items().Add(ui::Inhalt(t));
        Setze(Liste, Rect{0, 0, 200, 200});
    }
    // Dereferences the generator's result unchecked. Callers have to pass an index from 0 to 4
    // whose container has already been created.
    UIElement& Container(int i) const { return *Liste->Generator().ContainerFromIndex(i); }
    // Looks up the container and its provider anew on each call, so a test holds no pointer to a
    // container across changes to the list.
    ISelectionItemProvider* Wahl(int i) const { return Muster<ISelectionItemProvider>(Container(i), P::SelectionItem); }
};

TEST(SteuerelementPeerTest, ExpanderHeisstNachSeinemKopfUndSetztNurIsExpanded) {
    Peerfenster f;
    auto x = std::make_shared<Expander>();
    x->SetValue(Expander::HeaderProperty(), Inhalt("Details"));
    f.Setze(x, Rect{0, 0, 300, 100});

    // No name was set on the expander; its header text serves as the accessible name.
    EXPECT_EQ(PeerVon(*x)->GetName(), "Details");
    auto* klappe = Muster<IExpandCollapseProvider>(*x, P::ExpandCollapse);
    ASSERT_NE(klappe, nullptr);
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Collapsed);
    klappe->Expand();
    // The second call has to leave the expander open. An implementation that merely toggled would
    // close it again here.
    klappe->Expand();
    EXPECT_TRUE(x->IsExpanded());
    EXPECT_EQ(klappe->ExpandCollapseState(), ExpandCollapseState::Expanded);
    klappe->Collapse();
    EXPECT_FALSE(x->IsExpanded());

    x->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { klappe->Expand(); }),
              "Aufklappen ist nicht möglich: Das Element ist nicht aktiv.");
    // The refusal has to come before the property is written, so the expander is still closed.
    EXPECT_FALSE(x->IsExpanded());
}

TEST(SteuerelementPeerTest, ListeneintragFuegtNurBeiMehrfachauswahlHinzu) {
    Listenpeers f;
    // This provider is kept through the change of selection mode below, so its answers have to
    // follow the list's current state.
    auto* liste = Muster<ISelectionProvider>(*f.Liste, P::Selection);
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->CanSelectMultiple());
    f.Wahl(1)->AddToSelection();  // nothing selected yet: it selects
    EXPECT_EQ(f.Liste->SelectedIndex(), 1);
    // Entry 1 is already selected, so in single mode adding entry 3 would need a second selection.
    // The call is refused and does not quietly replace the first one.
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { f.Wahl(3)->AddToSelection(); }), "Die Liste erlaubt nur eine Auswahl.");
    f.Wahl(1)->AddToSelection();  // already selected: no change
    EXPECT_EQ(liste->GetSelection(), std::vector<UIElement*>{&f.Container(1)});

    f.Liste->SetValue(ListBox::SelectionModeProperty(), SelectionMode::Extended);
    EXPECT_TRUE(Hat(PeerVon(*f.Liste)->GetZustand(), Z::Mehrfachauswahl));
    // In extended mode the entry joins the existing one, giving containers 1 and 3. Select on
    // entry 4 then drops both and leaves 4 alone.
    f.Wahl(3)->AddToSelection();
    f.Layout();
    EXPECT_EQ(liste->GetSelection(), (std::vector<UIElement*>{&f.Container(1), &f.Container(3)}));
    f.Wahl(4)->Select();
    EXPECT_EQ(liste->GetSelection(), std::vector<UIElement*>{&f.Container(4)});
    // Unlike a radio button or a tab, a list entry can be deselected, even when that leaves the
    // selection empty.
    f.Wahl(4)->RemoveFromSelection();
    EXPECT_TRUE(liste->GetSelection().empty());

    auto* zelle = Muster<IGridItemProvider>(f.Container(2), P::GridItem);
    // The row counts from zero while the position in the set counts from one, so the container at
    // index 2 reports row 2 but position 3 of 5.
    EXPECT_EQ(zelle->Row(), 2);
    EXPECT_EQ(zelle->ContainingGrid(), f.Liste.get());
    EXPECT_EQ(PeerVon(f.Container(2))->GetPositionInSet(), 3);
    EXPECT_EQ(PeerVon(f.Container(2))->GetSizeOfSet(), 5);
    EXPECT_EQ(Muster<IGridProvider>(*f.Liste, P::Grid)->RowCount(), 5);
    // The list scrolls through the viewer around its items panel.
    auto* bildlauf = Muster<IScrollProvider>(*f.Liste, P::Scroll);
    ASSERT_NE(bildlauf, nullptr);
    // The cast succeeds only if the provider is the peer of a scroll viewer. The list hands out
    // that peer's interface and does not implement scrolling a second time.
    EXPECT_NE(dynamic_cast<ScrollViewerAutomationPeer*>(bildlauf), nullptr);

    // A container that left its list belongs to none.
    ListBoxItem los;
    // Adding a stray entry has to fail with a clear message instead of following a missing list.
    auto* loser = Muster<ISelectionItemProvider>(los, P::SelectionItem);
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { loser->AddToSelection(); }), "Der Eintrag gehört zu keiner Liste.");
    // Positions start at one, so zero can stand for "in no set".
    EXPECT_EQ(PeerVon(los)->GetPositionInSet(), 0);
}

TEST(SteuerelementPeerTest, JederSelektorMeldetSeineAuswahlart) {
    Peerfenster f;
    auto gruppe = f.Setze(std::make_shared<ChipGroup>(), Rect{0, 0, 300, 40});
    // The mode is set through ChipGroup's own property, not the one of ListBox. The shared
    // selector peer therefore has to obtain the mode in a way that works for both classes.
    gruppe->SetValue(ChipGroup::SelectionModeProperty(), SelectionMode::Multiple);
    auto* peer = dynamic_cast<SelectorAutomationPeer*>(PeerVon(*gruppe));
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->CanSelectMultiple());
    EXPECT_TRUE(Hat(peer->GetZustand(), Z::Mehrfachauswahl));
}

// A viewer 100 × 100 over content of the given size.
std::shared_ptr<ScrollViewer> Bildlauf(Peerfenster& f, double breite, double hoehe) {
    auto inhalt = std::make_shared<test::Ziel>();
    inhalt->SetValue(FrameworkElement::WidthProperty(), breite);
    inhalt->SetValue(FrameworkElement::HeightProperty(), hoehe);
    auto sv = std::make_shared<ScrollViewer>();
    sv->SetContent(inhalt);
    // With Auto in both directions the content size alone decides whether there is something to
    // scroll, which lets one helper serve the fitting and the overflowing case.
    sv->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    sv->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    f.Setze(sv, Rect{0, 0, 100, 100});
    return sv;
}

TEST(SteuerelementPeerTest, BildlaufOhneUndMitUeberstand) {
    Peerfenster f;
    // The content is 50 wide and has no height, so it fits in both directions. The viewport of 100
    // over an extent of 50 would be 200 percent, and a height of zero would mean dividing by zero;
    // both have to come out as 100.
    auto passt = Bildlauf(f, 50, 0);
    auto* s = Muster<IScrollProvider>(*passt, P::Scroll);
    ASSERT_NE(s, nullptr);
    // A position of -1 stands for a direction without scrolling. It differs from 0, which means
    // scrollable and at the start.
    EXPECT_EQ(s->HorizontalScrollPercent(), -1);
    EXPECT_EQ(s->VerticalScrollPercent(), -1);
    EXPECT_EQ(s->HorizontalViewSize(), 100);  // the viewport's share, limited to 100
    EXPECT_EQ(s->VerticalViewSize(), 100);    // no extent
    // Asking for no movement is accepted even where nothing can scroll. The loop below then asks
    // for movement in one direction at a time, and each request is refused.
    s->Scroll(ScrollAmount::NoAmount, ScrollAmount::NoAmount);
    for (const auto& [h, v] : {std::pair{ScrollAmount::SmallIncrement, ScrollAmount::NoAmount},
                              std::pair{ScrollAmount::NoAmount, ScrollAmount::LargeDecrement}})
        EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { s->Scroll(h, v); }), "In dieser Richtung gibt es keinen Bildlauf.");

    auto lang = Bildlauf(f, 300, 500);
    auto* l = Muster<IScrollProvider>(*lang, P::Scroll);
    // The scrollable distance is measured from the viewer instead of being written as 200 and 400,
    // because scroll bars may take part of the viewport. Percentages refer to this distance, not
    // to the whole extent.
    const double breit = lang->Extent().Width - lang->Viewport().Width;
    const double hoch = lang->Extent().Height - lang->Viewport().Height;
    ASSERT_GT(breit, 0);
    ASSERT_GT(hoch, 0);
    lang->ScrolleZu(breit / 4, 0);
    f.Layout();
    EXPECT_DOUBLE_EQ(l->HorizontalScrollPercent(), 25);
    // Here -1 means "leave this direction alone": the horizontal offset stays at a quarter while
    // the vertical one moves to half.
    l->SetScrollPercent(-1, 50);
    f.Layout();
    EXPECT_DOUBLE_EQ(lang->Offset().X, breit / 4);
    EXPECT_DOUBLE_EQ(lang->Offset().Y, hoch / 2);
    EXPECT_DOUBLE_EQ(l->VerticalScrollPercent(), 50);
    // The horizontal 10 is valid in these calls, so the error stems from the vertical value. -0.5
    // shows that just the exact -1 is exempt from the range, and NaN has to be caught although it
    // compares false with both bounds.
    for (const double falsch : {100.5, -0.5, std::nan("")})
        EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { l->SetScrollPercent(10, falsch); }), "prozent: Erlaubt ist 0 bis 100.");
    EXPECT_DOUBLE_EQ(lang->Offset().Y, hoch / 2);
    l->Scroll(ScrollAmount::NoAmount, ScrollAmount::SmallIncrement);
    f.Layout();
    // One small step adds 48 to the offset, independent of the content's size.
    EXPECT_DOUBLE_EQ(lang->Offset().Y, hoch / 2 + 48);
    lang->SetValue(UIElement::IsEnabledProperty(), false);
    // Both arguments ask for no change, yet the disabled viewer still refuses. The enabled check
    // does not depend on whether anything would move.
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { l->SetScrollPercent(-1, -1); }),
              "Bildlauf ist nicht möglich: Das Element ist nicht aktiv.");
}

TEST(SteuerelementPeerTest, BereichUndFortschritt) {
    Peerfenster f;
    auto regler = f.Setze(std::make_shared<Slider>(), Rect{0, 0, 200, 30});
    regler->SetValue(RangeBase::MaximumProperty(), 2.5);
    auto* wert = Muster<IRangeValueProvider>(*regler, P::RangeValue);
    ASSERT_NE(wert, nullptr);
    // The upper bound itself is a permitted value. The fractional maximum also shows that the
    // provider does not round to whole numbers.
    wert->SetValue(2.5);
    EXPECT_EQ(regler->Value(), 2.5);
    // NaN is neither below 0 nor above 2.5, so a check written as "too small or too large" would
    // let it pass. 2.75 and -1 cover the two ordinary sides, and none of the three may change the
    // slider.
    for (const double falsch : {std::nan(""), 2.75, -1.0})
        EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { wert->SetValue(falsch); }), "value: Erlaubt ist 0 bis 2.5.");
    EXPECT_EQ(regler->Value(), 2.5);
    regler->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_TRUE(wert->IsReadOnly());

    auto balken = f.Setze(std::make_shared<ProgressBar>(), Rect{0, 40, 200, 10});
    balken->SetValue(ProgressBar::IsIndeterminateProperty(), true);
    // An indeterminate bar has no value to report, so the pattern is missing altogether. It
    // appears once the bar is determinate, which is why it is requested again below.
    EXPECT_EQ(Muster<IRangeValueProvider>(*balken, P::RangeValue), nullptr);
    balken->SetValue(ProgressBar::IsIndeterminateProperty(), false);
    auto* stand = Muster<IRangeValueProvider>(*balken, P::RangeValue);
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->IsReadOnly());
    // The bar is enabled here. It is read-only by its nature, so the error is an invalid operation
    // and not the one for disabled elements.
    EXPECT_EQ(Fehler<plattform::UngueltigeOperation>([&] { stand->SetValue(1); }), "Ein Fortschrittsbalken lässt sich nicht setzen.");
}

TEST(SteuerelementPeerTest, TeilerVerschiebtInnerhalbSeinesBereichs) {
    Peerfenster f;
    auto raster = std::make_shared<Grid>();
    for (const auto& l : {GridLength::Pixel(100), GridLength::Star(1)}) {
        auto d = std::make_shared<ColumnDefinition>();
        d->Setze(l);
        // A minimum on both columns bounds the splitter's travel at either end, which is the range
        // the value pattern reports.
        d->SetzeMinimum(40);
        raster->ColumnDefinitions().Add(d);
    }
    auto teiler = std::make_shared<GridSplitter>();
    teiler->SetValue(FrameworkElement::WidthProperty(), 4.0);
    raster->FuegeHinzu(teiler);
    // The grid starts 50 from the window's left edge, so window coordinates and grid coordinates
    // differ in the Move call below.
    f.Setze(raster, Rect{50, 0, 300, 100});

    auto* peer = PeerVon(*teiler);
    EXPECT_EQ(peer->GetName(), "Teiler");
    // The orientation describes the bar itself, not its movement: a splitter between columns
    // stands vertically, and the row splitter further down lies horizontally.
    EXPECT_EQ(peer->GetOrientation(), AutomationOrientation::Vertical);
    auto* bereich = Muster<IRangeValueProvider>(*teiler, P::RangeValue);
    auto* lage = Muster<ITransformProvider>(*teiler, P::Transform);
    ASSERT_NE(bereich, nullptr);
    ASSERT_NE(lage, nullptr);
    const double minimum = bereich->Minimum();
    EXPECT_EQ(bereich->SmallChange(), 10);
    EXPECT_FALSE(bereich->IsReadOnly());
    lage->Move(0, 50);  // left of the window's grid and of the allowed range
    f.Layout();
    // Move limits a finite position to the allowed range and ends at the minimum. SetValue treats
    // a number outside the range as an error, as the next check shows.
    EXPECT_EQ(bereich->Value(), minimum);
    // rfind with position 0 returns 0 exactly when the message starts with this text. The bounds
    // that follow depend on the layout and are left out of the comparison.
    EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { bereich->SetValue(bereich->Maximum() + 1); }).rfind("value: Erlaubt ist ", 0), 0u);
    const double unendlich = std::numeric_limits<double>::infinity();
    // Infinity could be limited to the range like any large number, but Move rejects it, as it
    // does NaN. Both coordinates are checked and the message names the one at fault.
    EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { lage->Move(unendlich, 50); }), "x: Die Lage muss endlich sein.");
    EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { lage->Move(10, std::nan("")); }), "y: Die Lage muss endlich sein.");

    // A row splitter reads only y, yet refuses an infinite x all the same.
    auto zeilen = std::make_shared<Grid>();
    for (int i = 0; i < 2; ++i) zeilen->RowDefinitions().Add(std::make_shared<RowDefinition>());
    auto zeilenteiler = std::make_shared<GridSplitter>();
    // The fixed height together with the stretched width and the bottom alignment makes this a bar
    // along the lower edge of its row, so it moves rows instead of columns.
    zeilenteiler->SetValue(FrameworkElement::HeightProperty(), 4.0);
    zeilenteiler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    zeilenteiler->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Bottom);
    zeilen->FuegeHinzu(zeilenteiler);
    f.Setze(zeilen, Rect{0, 120, 300, 100});
    EXPECT_EQ(PeerVon(*zeilenteiler)->GetOrientation(), AutomationOrientation::Horizontal);
    auto* zeilenlage = Muster<ITransformProvider>(*zeilenteiler, P::Transform);
    EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { zeilenlage->Move(-unendlich, 150); }), "x: Die Lage muss endlich sein.");

    // Outside a grid there are no tracks to move.
    auto lose = f.Setze(std::make_shared<GridSplitter>(), Rect{0, 250, 4, 40});
    EXPECT_TRUE(Muster<IRangeValueProvider>(*lose, P::RangeValue)->IsReadOnly());
    // The splitter is enabled, yet it reports the error for disabled elements with a reason of its
    // own. Without tracks it also counts as read-only.
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { Muster<ITransformProvider>(*lose, P::Transform)->Move(1, 1); }),
              "Verschieben ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
}

TEST(SteuerelementPeerTest, TextfelderPruefenVorDemSetzen) {
    Peerfenster f;
    auto box = f.Setze(std::make_shared<TextBox>(), Rect{0, 0, 200, 30});
    box->SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>("Suchbegriff"));
    // The placeholder is exposed as help text and stays separate from the value, which the next
    // lines set.
    EXPECT_EQ(PeerVon(*box)->GetHelpText(), "Suchbegriff");
    auto* wert = Muster<IValueProvider>(*box, P::Value);
    ASSERT_NE(wert, nullptr);
    wert->SetValue("Grüße");
    EXPECT_EQ(box->Text(), "Grüße");
    auto* text = Muster<ITextProvider>(*box, P::Text);
    // Length is counted in characters. In UTF-8 "ü" and "ß" take two bytes each, so a byte count
    // would give 7 instead of 5.
    EXPECT_EQ(text->TextLength(), 5);
    // A negative length is limited to zero and leaves just a caret at 3; it does not select
    // backwards.
    text->Select(3, -2);
    EXPECT_EQ(text->SelectionStart(), 3);
    EXPECT_EQ(text->SelectionLength(), 0);
    box->SetValue(TextBoxBase::IsReadOnlyProperty(), true);
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { wert->SetValue("x"); }),
              "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
    box->SetValue(UIElement::IsEnabledProperty(), false);
    // The box is now read-only and disabled at once. The disabled state is reported first, so its
    // message replaces the one about write protection.
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { wert->SetValue("x"); }),
              "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_EQ(box->Text(), "Grüße");

    auto geheim = f.Setze(std::make_shared<PasswordBox>(), Rect{0, 40, 200, 30});
    auto* geheimwert = Muster<IValueProvider>(*geheim, P::Value);
    ASSERT_NE(geheimwert, nullptr);
    EXPECT_TRUE(PeerVon(*geheim)->IsPassword());
    // The text pattern would let a client read the content piece by piece, so a password box does
    // not offer it.
    EXPECT_EQ(Muster<ITextProvider>(*geheim, P::Text), nullptr);
    geheimwert->SetValue("geheim");
    EXPECT_EQ(geheim->Password().Ansicht(), "geheim");
    // Writing works and reaches the control, but reading back yields an empty string. The value
    // pattern must not reveal the password.
    EXPECT_EQ(geheimwert->Value(), "");

    auto block = f.Setze(std::make_shared<SelectableTextBlock>(), Rect{0, 80, 200, 30});
    block->SetValue(TextBlock::TextProperty(), std::string("Hallo Welt"));
    f.Layout();
    // Start and end are set in reverse, as after selecting from right to left. The provider
    // reports them ordered: from 2, with a length of 8 - 2 = 6.
    block->SetValue(SelectableTextBlock::SelectionStartProperty(), 8);
    block->SetValue(SelectableTextBlock::SelectionEndProperty(), 2);
    auto* auswahl = Muster<ITextProvider>(*block, P::Text);
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->TextLength(), 10);
    EXPECT_EQ(auswahl->SelectionStart(), 2);
    EXPECT_EQ(auswahl->SelectionLength(), 6);
}

TEST(SteuerelementPeerTest, SchliessknopfUndBereichsgriffeHeissenNachIhremBesitzer) {
    Peerfenster f;
    auto chip = f.Setze(std::make_shared<Chip>(), Rect{0, 0, 150, 30});
    chip->SetValue(ContentControl::ContentProperty(), ui::Inhalt("Rot"));
    chip->SetValue(Chip::IsCloseIconVisibleProperty(), true);
    f.Layout();
    std::vector<Schliessknopf*> knoepfe;
    // The close button is part of the chip's visual tree, not a property of the chip, so it has to
    // be searched for after the layout pass.
    Sammle(*chip, knoepfe);
    ASSERT_EQ(knoepfe.size(), 1u);
    // The button composes its name from its action and the chip's name, which here falls back to
    // the content "Rot".
    EXPECT_EQ(PeerVon(*knoepfe[0])->GetName(), "Entfernen: Rot");
    chip->AutomationDaten().SetzeName("Farbe");
    // A name set on the chip takes precedence over its content, and the button's name follows
    // without being touched.
    EXPECT_EQ(PeerVon(*knoepfe[0])->GetName(), "Entfernen: Farbe");
    knoepfe[0]->AutomationDaten().SetzeName("Weg");
    // A name set on the button itself wins over the composed one and is used as it stands, without
    // the prefix.
    EXPECT_EQ(PeerVon(*knoepfe[0])->GetName(), "Weg");

    auto regler = f.Setze(std::make_shared<RangeSlider>(), Rect{0, 50, 300, 30});
    regler->SetValue(RangeSlider::MaximumProperty(), 100.0);
    regler->SetValue(RangeSlider::LowerValueProperty(), 20.0);
    regler->SetValue(RangeSlider::UpperValueProperty(), 70.0);
    regler->SetValue(RangeSlider::MinSeparationProperty(), 5.0);
    f.Layout();
    std::vector<BereichsGriff*> griffe;
    Sammle(*regler, griffe);
    ASSERT_EQ(griffe.size(), 2u);
    // Puts the lower thumb first, so the checks below do not depend on the order of the thumbs in
    // the visual tree.
    if (!griffe[0]->Unten()) std::swap(griffe[0], griffe[1]);
    EXPECT_EQ(PeerVon(*griffe[0])->GetRolle(), AutomationRolle::Schieberegler);
    EXPECT_EQ(PeerVon(*griffe[0])->GetName(), "Untergrenze");
    regler->AutomationDaten().SetzeName("Preis");
    // With a name on the slider, each thumb adds its bound to it. Without one, as checked just
    // before, the bound stands alone.
    EXPECT_EQ(PeerVon(*griffe[1])->GetName(), "Preis, Obergrenze");
    auto* oben = Muster<IRangeValueProvider>(*griffe[1], P::RangeValue);
    // The upper thumb may not come closer to the lower one than the separation: 20 + 5 = 25. That
    // is why 24 is refused although it lies above the lower value.
    EXPECT_EQ(oben->Minimum(), 25);
    EXPECT_EQ(oben->Maximum(), 100);
    EXPECT_EQ(Fehler<plattform::BereichsFehler>([&] { oben->SetValue(24); }), "value: Der Wert liegt nicht zwischen 25 und 100.");
    oben->SetValue(90);
    EXPECT_EQ(regler->UpperValue(), 90);
    // The limits move with the other thumb: with the upper value at 90, the lower thumb may go up
    // to 90 - 5 = 85.
    EXPECT_EQ(Muster<IRangeValueProvider>(*griffe[0], P::RangeValue)->Maximum(), 85);
    regler->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_TRUE(oben->IsReadOnly());
    EXPECT_EQ(Fehler<ElementNotEnabledException>([&] { oben->SetValue(50); }),
              "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");
}

// The box is created without a window, because a visual tree would hold a reference of its own and
// hide the effect under test.
TEST(SteuerelementPeerTest, GecachterPeerHaeltSeinSteuerelementNicht) {
    std::weak_ptr<CheckBox> schwach;
    {
        auto kasten = std::make_shared<CheckBox>();
        // Requesting the pattern forces the peer to be created. Without it the check at the end
        // would pass trivially.
        ASSERT_NE(Muster<IToggleProvider>(*kasten, P::Toggle), nullptr);
        schwach = kasten;
    }
    // If the peer or whatever keeps it held a strong reference, the box would outlive the block
    // and leak with each peer request.
    EXPECT_TRUE(schwach.expired());
}

}  // namespace
}  // namespace orvane::ui
