// Visual states: the common and focus state a control asks for, their fallbacks, transitions and
// the case of a template without groups.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/VisualStateManager.h"
#include "ui/elemente/Bewegung.h"

namespace orvane::ui {
namespace {

using namespace std::chrono_literals;

// Groups with the named states; a state "Pressed" makes the root half transparent over 100 ms.
struct Zustaende {
    // The test keeps the same group objects that the template hands to the control, and so can
    // read the current state from outside. That state lives in the group itself, so one Zustaende
    // should serve one control at a time.
    std::shared_ptr<VisualStateGroup> Allgemein = std::make_shared<VisualStateGroup>();
    std::shared_ptr<VisualStateGroup> Fokus = std::make_shared<VisualStateGroup>();

    // Only states named here exist in the groups. Leaving one out is how a test forces the control
    // to fall back to another.
    Zustaende(std::initializer_list<const char*> allgemein, std::initializer_list<const char*> fokus) {
        for (const char* n : allgemein) {
            auto z = std::make_shared<VisualState>(VisualState{n, {}, nullptr});
            if (std::string(n) == "Pressed")
                z->Setters.push_back(
                    std::make_shared<VisualStateSetterVon<double>>("", Visual::OpacityProperty(), 0.5));
            Allgemein->Zustaende.push_back(z);
        }
        for (const char* n : fokus) Fokus->Zustaende.push_back(std::make_shared<VisualState>(VisualState{n, {}, nullptr}));
        Allgemein->Uebergaenge.push_back({"", "", VisualTransition{plattform::Dauer(100ms), nullptr, nullptr}});
    }
    // Gives "-" for a group that has not entered a state yet.
    std::string Name(const VisualStateGroup& g) const { return g.Aktuell() ? g.Aktuell()->Name : "-"; }
    // The lambda holds the groups by value as a shared pointer, so the template stays usable even
    // if it outlives this object.
    std::shared_ptr<const ControlTemplate> Vorlage() const {
        auto gruppen = std::make_shared<const VisualStateGroups>(VisualStateGroups{Allgemein, Fokus});
        return ControlTemplate::Fuer<ToggleButton>([gruppen](ToggleButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto b = std::make_shared<Border>();
            b->SetzeChild(ContentControl::Darsteller(&k));
            // The groups hang on the root of the template, where the manager looks for them.
            VisualStateManager::SetVisualStateGroups(b.get(), gruppen);
            return b;
        });
    }
};

// The name asked for combines the check mark with the pointer state, and a missing name falls back
// to a simpler one.
TEST(VisualStateManagerTest, AllgemeinerZustandMitVorsatzUndRueckfall) {
    struct Fall {
        const char* Name;
        std::initializer_list<const char*> Vorhanden;
        // Empty means undetermined, the third value of the toggle.
        std::optional<bool> Angekreuzt;
        bool Gedrueckt, Aus;
        const char* Erwartet;
    };
    // In the second case CheckedPressed is missing, and the pressed part wins over the check mark:
    // the result is Pressed although Checked exists. In the last case the control is both pressed
    // and disabled, and Disabled wins.
    const Fall faelle[] = {
        {"angekreuzt gedrückt", {"Normal", "Pressed", "CheckedPressed"}, true, true, false, "CheckedPressed"},
        {"ohne CheckedPressed", {"Normal", "Pressed", "Checked"}, true, true, false, "Pressed"},
        {"angekreuzt in Ruhe", {"Normal", "Checked"}, true, false, false, "Checked"},
        {"unbestimmt gedrückt", {"Normal", "Pressed", "IndeterminatePressed"}, std::nullopt, true, false, "IndeterminatePressed"},
        {"gesperrt trotz Druck", {"Normal", "Pressed", "Disabled"}, false, true, true, "Disabled"},
    };
    for (const auto& fall : faelle) {
        Zustaende z(fall.Vorhanden, {"Focused", "Unfocused"});
        test::Knopffenster f;
        auto k = f.Neu<ToggleButton>();
        k->SetValue(Control::TemplateProperty(), z.Vorlage());
        f.Layout();
        // The control enters its first states by itself once the template is applied; no test code
        // asks for them.
        EXPECT_EQ(z.Name(*z.Allgemein), "Normal") << fall.Name;
        EXPECT_EQ(z.Name(*z.Fokus), "Unfocused") << fall.Name;
        // Each setter makes the control choose its state anew at once, so the final check needs no
        // layout. Disabling comes last and must replace the pressed state reached before.
        k->SetzeIsChecked(fall.Angekreuzt);
        k->SetzeGedrueckt(fall.Gedrueckt);
        if (fall.Aus) k->SetValue(UIElement::IsEnabledProperty(), false);
        EXPECT_EQ(z.Name(*z.Allgemein), fall.Erwartet) << fall.Name;
    }
}

TEST(VisualStateManagerTest, FokusUndMausOver) {
    Zustaende z({"Normal", "MouseOver"}, {"Focused", "Unfocused", "PointerFocused"});
    test::Knopffenster f;
    auto k = f.Neu<ToggleButton>();
    // Keeps its own template, because a second control with this one would write into the same
    // groups.
    auto anderer = f.Neu<ToggleButton>();
    k->SetValue(Control::TemplateProperty(), z.Vorlage());
    f.Layout();
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 50, 15));
    EXPECT_EQ(z.Name(*z.Allgemein), "MouseOver") << "the fallback for PointerOver";
    // The press alone moves the focus, so the focus state is already set before the button is
    // released.
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 50, 15, ZeigerTasten::Links, ZeigerTasten::Links));
    EXPECT_EQ(z.Name(*z.Fokus), "PointerFocused") << "focus from a pointer";
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, 50, 15, ZeigerTasten::Keine, ZeigerTasten::Links));
    // Takes the focus away first, so that k can receive it again, this time by keyboard.
    ASSERT_TRUE(anderer->Focus());
    EXPECT_EQ(z.Name(*z.Fokus), "Unfocused");
    ASSERT_TRUE(f.Verwaltung->BewegeFokus(true, true));
    EXPECT_EQ(f.Verwaltung->Fokus(), k.get());
    EXPECT_EQ(z.Name(*z.Fokus), "Focused") << "keyboard focus shows the frame";
    // Being in the state already counts as success; false is kept for a name that no group knows.
    EXPECT_TRUE(VisualStateManager::GoToState(k.get(), "Focused", true)) << "the current state again";
    EXPECT_FALSE(VisualStateManager::GoToState(k.get(), "Gibtsnicht", true));
    EXPECT_FALSE(VisualStateManager::GoToState(k.get(), "", true));
    EXPECT_THROW(VisualStateManager::GoToState(nullptr, "Normal", true), plattform::ArgumentFehler);
}

// Pressing takes the opacity from 1.0 to 0.5 within 100 ms. Half way, at 50 ms, it is 1.0 - 0.5 ×
// 0.5 = 0.75. With reduced motion the final value is there without the steps between.
TEST(VisualStateManagerTest, UebergangAnimiertVomAltenWert) {
    for (bool reduziert : {false, true}) {
        Zustaende z({"Normal", "Pressed"}, {});
        test::Knopffenster f;
        Bewegung::SetReduziert(f.Wurzel.get(), reduziert);
        auto k = f.Neu<ToggleButton>();
        k->SetValue(Control::TemplateProperty(), z.Vorlage());
        f.Layout();
        auto* wurzel = k->Vorlagenwurzel();
        k->SetzeGedrueckt(true);
        // The first tick after the change only sets the starting time, so the 100 ms run from 1000
        // to 1100, whenever the state itself changed.
        f.Verwaltung->Takt(1000);
        f.Verwaltung->Takt(1050);
        if (reduziert) EXPECT_DOUBLE_EQ(wurzel->Opacity(), 0.5) << "reduced motion jumps";
        else EXPECT_NEAR(wurzel->Opacity(), 0.75, 1e-9) << "half way";
        f.Verwaltung->Takt(1100);
        EXPECT_DOUBLE_EQ(wurzel->Opacity(), 0.5);
        k->SetzeGedrueckt(false);
        // The way back takes the same 100 ms and needs its own starting tick.
        f.Verwaltung->Takt(2000);
        f.Verwaltung->Takt(2100);
        EXPECT_DOUBLE_EQ(wurzel->Opacity(), 1.0) << "leaving the state takes its setter back";
    }
}

TEST(VisualStateManagerTest, OhneGruppenNichts) {
    test::Knopffenster f;
    auto k = f.Neu<ToggleButton>();
    f.Layout();
    ASSERT_NE(k->Vorlagenwurzel(), nullptr);
    // Without groups there is no state to enter, so even the common name Normal fails, but as a
    // plain false and not as an exception.
    EXPECT_FALSE(VisualStateManager::GoToState(k.get(), "Normal", true));
    EXPECT_EQ(VisualStateManager::Abonnements(*k), 0);

    Zustaende z({"Normal"}, {"Unfocused"});
    // Replaces the template of a control that is already laid out; the next layout brings in the
    // groups, and only then does the manager subscribe to the properties that decide the state.
    k->SetValue(Control::TemplateProperty(), z.Vorlage());
    f.Layout();
    EXPECT_EQ(VisualStateManager::Abonnements(*k), 6) << "enabled, pointer, focus, focus frame, pressed, checked";
}

}  // namespace
}  // namespace orvane::ui
