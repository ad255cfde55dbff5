// Toggle buttons and radio groups: the state cycle and its events, unnamed and named groups, tab
// stops, arrow keys, container sync and removal.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioButtonGroup.h"

namespace orvane::ui {
namespace {

// The empty state is tested first, because reading *w without a value is undefined.
std::string Zustand(const std::optional<bool>& w) { return !w ? "?" : *w ? "an" : "aus"; }

TEST(ToggleButtonTest, KlicksDurchlaufenDieZustaende) {
    struct Fall {
        bool DreiZustaende;
        const char* Folge;
        const char* Ereignisse;
    };
    // Folge lists the state seen at each of four clicks, starting unchecked. Four is one more than
    // the three-state cycle, so its wrap from "aus" back to "an" is covered too.
    const Fall faelle[] = {
        {true, "an ? aus an", "Checked Indeterminate Unchecked Checked"},
        {false, "an aus an aus", "Checked Unchecked Checked Unchecked"},
    };
    for (const auto& fall : faelle) {
        auto t = test::Knopf<CheckBox>();
        t->SetValue(ToggleButton::IsThreeStateProperty(), fall.DreiZustaende);
        std::string ereignisse, folge;
        // e is captured by copy, since the loop variable is gone by the time the event fires. The
        // string is captured by reference and collects the names in the order raised.
        for (const auto* e : {ToggleButton::CheckedEvent(), ToggleButton::UncheckedEvent(), ToggleButton::IndeterminateEvent()})
            t->AddHandler(e, e->NeuerHandler([&, e](OrvaneObject*, RoutedEventArgs&) {
                ereignisse += (ereignisse.empty() ? "" : " ") + e->Name();
            }));
        // t is captured by reference. A copied shared_ptr would make the button own a handler that
        // owns the button, and neither would be freed.
        t->AddHandler(ButtonBase::ClickEvent(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
                          folge += (folge.empty() ? "" : " ") + Zustand(t->IsChecked());
                      }));
        for (int i = 0; i < 4; ++i) t->OnClick();
        EXPECT_EQ(folge, fall.Folge) << "the state advances before Click";
        EXPECT_EQ(ereignisse, fall.Ereignisse);
    }
    auto t = std::make_shared<ToggleButton>();
    t->SetzeIsChecked(std::nullopt);
    // The automation state has to follow all three values, and Unbestimmt must vanish again once
    // the button is checked.
    EXPECT_TRUE(Hat(t->AutomationDaten().Zustand(), AutomationZustand::Unbestimmt));
    t->SetzeIsChecked(true);
    EXPECT_TRUE(Hat(t->AutomationDaten().Zustand(), AutomationZustand::Angekreuzt));
    EXPECT_FALSE(Hat(t->AutomationDaten().Zustand(), AutomationZustand::Unbestimmt));
}

// Draws one button as two signs and a space: x or o for checked, T or - for tab stop. Three
// buttons with the first checked give "xT o- o- ", trailing space included. An undetermined state
// also shows as o.
std::string Bild(const std::vector<std::shared_ptr<RadioButton>>& knoepfe) {
    std::string s;
    for (const auto& k : knoepfe) s += std::string(k->IsChecked() == true ? "x" : "o") + (k->IsTabStop() ? "T" : "-") + " ";
    return s;
}

TEST(RadioButtonTest, UnbenannteGruppeUndTabhalte) {
    test::Knopffenster f;
    std::vector<std::shared_ptr<RadioButton>> k;
    for (int i = 0; i < 3; ++i) k.push_back(f.Neu<RadioButton>());
    f.Layout();
    // With none checked, each button can be reached by Tab. Once one is checked, it alone remains
    // a tab stop.
    EXPECT_EQ(Bild(k), "oT oT oT ");
    k[0]->SetzeIsChecked(true);
    EXPECT_EQ(Bild(k), "xT o- o- ");
    k[1]->OnClick();
    EXPECT_EQ(Bild(k), "o- xT o- ") << "checking the second unchecks the first";

    // A checked radio button clicked stays checked and still raises Click.
    int klicks = 0;
    // Added after the first click on this button, so the counter sees just the second.
    k[1]->AddHandler(ButtonBase::ClickEvent(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { ++klicks; }));
    k[1]->OnClick();
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(Bild(k), "o- xT o- ");

    // An application's own tab stop wins over the group's.
    k[2]->SetValue(UIElement::IsTabStopProperty(), true);
    k[1]->SetzeIsChecked(false);
    k[0]->SetzeIsChecked(true);
    // k[2] keeps its T although k[0] is checked, because the value was set on it directly.
    EXPECT_EQ(Bild(k), "xT o- oT ");

    // Removing the checked button makes the rest tab stops again.
    k[2]->ClearValue(UIElement::IsTabStopProperty());
    // The vector still holds the button, so it outlives its removal and its state can be read
    // afterwards.
    f.Wurzel->Entferne(k[0].get());
    EXPECT_EQ(Bild({k[1], k[2]}), "oT oT ");
    EXPECT_EQ(k[0]->IsChecked(), true) << "a removed button keeps its state";
}

TEST(RadioButtonTest, PfeiltastenSpringenUndKreuzenAn) {
    test::Knopffenster f;
    std::vector<std::shared_ptr<RadioButton>> k;
    for (int i = 0; i < 5; ++i) k.push_back(f.Neu<RadioButton>());
    // The disabled k[0] and the collapsed k[1] must be skipped, which leaves 2, 3 and 4 for the
    // arrow keys.
    k[0]->SetValue(UIElement::IsEnabledProperty(), false);
    k[1]->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Layout();
    k[4]->SetzeIsChecked(true);
    ASSERT_TRUE(k[4]->Focus());

    // From 4 the walk passes 0 and 1 and lands on 2. Focus and check move together, so k[4] loses
    // its check.
    f.Sende(test::Druecke(Key::Down));
    EXPECT_EQ(f.Verwaltung->Fokus(), k[2].get()) << "wraps to the first eligible button";
    EXPECT_EQ(k[2]->IsChecked(), true);
    EXPECT_EQ(k[4]->IsChecked(), false);

    f.Sende(test::Druecke(Key::Up));
    EXPECT_EQ(f.Verwaltung->Fokus(), k[4].get()) << "backwards wraps to the last";
    // Left goes backwards like Up in a left-to-right layout, here from 4 to 3. Below, with the
    // direction turned, the same key goes from 3 to 4.
    f.Sende(test::Druecke(Key::Left));
    EXPECT_EQ(f.Verwaltung->Fokus(), k[3].get());
    EXPECT_EQ(k[3]->IsChecked(), true);

    // Right-to-left: Left goes forward.
    f.Wurzel->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    f.Sende(test::Druecke(Key::Left));
    EXPECT_EQ(f.Verwaltung->Fokus(), k[4].get());
    // With a modifier the arrow is not the group's.
    f.Sende(test::Druecke(Key::Down, ModifierKeys::Control));
    EXPECT_EQ(f.Verwaltung->Fokus(), k[4].get());
}

TEST(RadioButtonTest, BenannteGruppeJeElementbaum) {
    // Two windows give two separate element trees, which the group name must not bridge.
    test::Knopffenster f, g;
    auto links = std::make_shared<StackPanel>(), rechts = std::make_shared<StackPanel>();
    f.Wurzel->FuegeHinzu(links);
    f.Wurzel->FuegeHinzu(rechts);
    auto a = f.Neu<RadioButton>(links.get()), b = f.Neu<RadioButton>(rechts.get()), c = g.Neu<RadioButton>();
    auto ohne = f.Neu<RadioButton>(rechts.get());
    for (auto* k : {a.get(), b.get(), c.get()}) k->SetValue(RadioButton::GroupNameProperty(), std::string("Farbe"));
    f.Layout();
    g.Layout();
    // The order matters: b is checked after a in the same tree and so unchecks it, while c in the
    // other window leaves both alone.
    a->SetzeIsChecked(true);
    b->SetzeIsChecked(true);
    c->SetzeIsChecked(true);
    EXPECT_EQ(a->IsChecked(), false) << "one name in two panels of one tree is one group";
    EXPECT_EQ(b->IsChecked(), true);
    EXPECT_EQ(c->IsChecked(), true) << "another tree is another group";
    ohne->SetzeIsChecked(true);
    EXPECT_EQ(b->IsChecked(), true) << "an unnamed button is not in the named group";
    // a is unchecked while b of its group is checked, so Tab skips it.
    EXPECT_FALSE(a->IsTabStop());

    // Leaving the group by name: both groups get their tab stops anew.
    b->SetValue(RadioButton::GroupNameProperty(), std::string());
    // Without b, a is the one "Farbe" button left in this tree. Since it is unchecked, the group
    // has no checked button and a becomes a tab stop again.
    EXPECT_TRUE(a->IsTabStop());
    EXPECT_EQ(b->IsChecked(), true);
}

TEST(RadioButtonGroupTest, BehaelterSpiegeltDenWert) {
    test::Knopffenster f;
    auto feld = std::make_shared<StackPanel>();
    // The name sits on the panel. The buttons set no GroupName of their own and take it over, as
    // WirksamerName shows below.
    RadioButtonGroup::SetGroupName(feld.get(), "Modus");
    f.Wurzel->FuegeHinzu(feld);
    std::vector<std::shared_ptr<RadioButton>> k;
    for (int i = 1; i <= 3; ++i) {
        k.push_back(f.Neu<RadioButton>(feld.get()));
        // Button i - 1 carries the value i, so value 2 checks k[1].
        k.back()->SetValue(RadioButton::ValueProperty(), Inhalt(i));
    }
    f.Layout();
    EXPECT_EQ(k[0]->WirksamerName(), "Modus");

    RadioButtonGroup::SetSelectedValue(feld.get(), Inhalt(2));
    EXPECT_EQ(Bild(k), "o- xT o- ");
    RadioButtonGroup::SetSelectedValue(feld.get(), Inhalt(9));
    EXPECT_EQ(Bild(k), "oT oT oT ") << "a value no button has unchecks them all";

    int gewaehlt = 0;
    // Counts changes of the panel's selected value. The subscription is disposed at the end, while
    // the counter still exists.
    auto abo = feld->Abonniere(RadioButtonGroup::SelectedValueProperty(), MacheRueckruf<void()>([&] { ++gewaehlt; }));
    int angekreuzt = 0;
    // One handler on the panel is enough, because Checked travels up from the buttons.
    feld->AddHandler(ToggleButton::CheckedEvent(),
                     MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { ++angekreuzt; }));
    // The click checks the button, which writes 3 to the panel. The panel then looks for the
    // button with that value and finds it already checked, so each counter stops at 1.
    k[2]->OnClick();
    EXPECT_EQ(RadioButtonGroup::GetSelectedValue(feld.get()), Inhalt(3));
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_EQ(angekreuzt, 1) << "the write-back does not check the button again";
    abo.Dispose();
}

TEST(RadioButtonTest, FehlerBeimAbwaehlenKommtNachDemRestAn) {
    test::Knopffenster f;
    std::vector<std::shared_ptr<RadioButton>> k;
    for (int i = 0; i < 3; ++i) k.push_back(f.Neu<RadioButton>());
    f.Layout();
    k[0]->SetzeIsChecked(true);
    // Makes the unchecking of k[0] fail in the middle of the group's work.
    k[0]->AddHandler(ToggleButton::UncheckedEvent(), MacheHandler<RoutedEventArgs>([](OrvaneObject*, RoutedEventArgs&) {
                         throw plattform::UngueltigeOperation("Abwahl gescheitert");
                     }));
    int angekreuzt = 0;
    k[2]->AddHandler(ToggleButton::CheckedEvent(),
                     MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { ++angekreuzt; }));
    // The error reaches the caller, but not before k[0] is unchecked, the tab stops are renewed
    // and k[2] has raised its own event.
    EXPECT_THROW(k[2]->SetzeIsChecked(true), plattform::UngueltigeOperation);
    EXPECT_EQ(Bild(k), "o- o- xT ") << "the walk and the tab stops went on";
    EXPECT_EQ(angekreuzt, 1) << "Checked is raised although the group failed";
}

}  // namespace
}  // namespace orvane::ui
