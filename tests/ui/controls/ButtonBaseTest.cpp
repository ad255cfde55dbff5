// Buttons: keyboard and pointer press tracking, click modes, commands and their watcher, nested
// clicks, repeat timing and the window roles of the push button.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/Button.h"
#include "ui/controls/HyperlinkButton.h"
#include "ui/controls/RepeatButton.h"

namespace orvane::ui {
namespace {

using test::Maus;
const auto L = ZeigerTasten::Links;
const auto R = ZeigerTasten::Rechts;

// Counts the clicks of one button. The handler shares ownership of the number instead of pointing
// at this object, because the counter is destroyed before the button, which still holds the
// handler.
struct Zaehler {
    std::shared_ptr<int> Zahl = std::make_shared<int>(0);
    explicit Zaehler(ButtonBase& k) {
        k.AddHandler(ButtonBase::ClickEvent(),
                     MacheHandler<RoutedEventArgs>([z = Zahl](OrvaneObject*, RoutedEventArgs&) { ++*z; }));
    }
    int operator()() const { return *Zahl; }
};

// A key sequence with the number of clicks it must cause and the pressed state it must leave
// behind.
struct Tastenfall {
    const char* Name;
    std::vector<EingabeEreignis> Ereignisse;
    int Klicks;
    bool GedruecktDanach;
};

TEST(ButtonBaseTest, TastaturKlicktWieVereinbart) {
    // Space clicks at its release, and repeats while it is held add nothing. Enter clicks at each
    // key-down, so one press and two repeats make 3. With a modifier no press begins, which is why
    // the release after Ctrl+Space does not click either.
    const Tastenfall faelle[] = {
        {"Leertaste runter und hoch", {test::Druecke(Key::Space), test::Loslassen(Key::Space)}, 1, false},
        {"Leertaste gehalten", {test::Druecke(Key::Space), test::Wiederhole(Key::Space)}, 0, true},
        {"wiederholte Leertaste klickt einmal",
         {test::Druecke(Key::Space), test::Wiederhole(Key::Space), test::Wiederhole(Key::Space), test::Loslassen(Key::Space)},
         1,
         false},
        {"jedes Enter klickt", {test::Druecke(Key::Enter), test::Wiederhole(Key::Enter), test::Wiederhole(Key::Enter)}, 3, false},
        {"Strg+Leertaste", {test::Druecke(Key::Space, ModifierKeys::Control), test::Loslassen(Key::Space)}, 0, false},
        {"Umschalt+Enter", {test::Druecke(Key::Enter, ModifierKeys::Shift)}, 0, false},
        {"andere Taste", {test::Druecke(Key::A)}, 0, false},
    };
    for (const auto& fall : faelle) {
        // A new window per case keeps a key still held at the end of one case from leaking into
        // the next.
        test::Knopffenster f;
        auto k = f.Neu<Button>();
        f.Layout();
        ASSERT_TRUE(k->Focus());
        Zaehler klicks(*k);
        for (const auto& e : fall.Ereignisse) f.Sende(e);
        EXPECT_EQ(klicks(), fall.Klicks) << fall.Name;
        EXPECT_EQ(k->IsPressed(), fall.GedruecktDanach) << fall.Name;
    }
}

TEST(ButtonBaseTest, FokusverlustBeiGehaltenerLeertasteBrichtAb) {
    test::Knopffenster f;
    auto k = f.Neu<Button>();
    auto anderer = f.Neu<Button>();
    f.Layout();
    Zaehler klicks(*k);
    ASSERT_TRUE(k->Focus());
    f.Sende(test::Druecke(Key::Space));
    EXPECT_TRUE(k->IsPressed());
    // Losing the focus cancels the press at once. The later release then finds no press to
    // complete and does not click.
    ASSERT_TRUE(anderer->Focus());
    EXPECT_FALSE(k->IsPressed());
    f.Sende(test::Loslassen(Key::Space));
    EXPECT_EQ(klicks(), 0);
}

TEST(ButtonBaseTest, ZeigerDrueckenVerlassenZurueckkehren) {
    test::Knopffenster f;
    auto k = f.Neu<Button>();
    f.Layout();
    Zaehler klicks(*k);

    // Press, leave, release outside: no click, not pressed once outside.
    f.Sende(Maus(EingabeArt::ZeigerGedrueckt, 50, 15, L, L));
    EXPECT_TRUE(k->IsPressed());
    EXPECT_TRUE(k->HasPointerCapture(1));
    f.Sende(Maus(EingabeArt::ZeigerBewegt, 50, 200, L));
    EXPECT_FALSE(k->IsPressed());
    f.Sende(Maus(EingabeArt::ZeigerLosgelassen, 50, 200, ZeigerTasten::Keine, L));
    EXPECT_EQ(klicks(), 0);
    EXPECT_FALSE(k->HasPointerCapture(1));

    // Leaving and coming back before the release clicks.
    f.Sende(Maus(EingabeArt::ZeigerGedrueckt, 50, 15, L, L));
    f.Sende(Maus(EingabeArt::ZeigerBewegt, 50, 200, L));
    f.Sende(Maus(EingabeArt::ZeigerBewegt, 60, 10, L));
    EXPECT_TRUE(k->IsPressed());
    f.Sende(Maus(EingabeArt::ZeigerLosgelassen, 60, 10, ZeigerTasten::Keine, L));
    EXPECT_EQ(klicks(), 1);
    EXPECT_FALSE(k->IsPressed());

    // The right button neither presses nor clicks.
    f.Sende(Maus(EingabeArt::ZeigerGedrueckt, 50, 15, R, R));
    EXPECT_FALSE(k->IsPressed());
    f.Sende(Maus(EingabeArt::ZeigerLosgelassen, 50, 15, ZeigerTasten::Keine, R));
    EXPECT_EQ(klicks(), 1);

    // Press mode clicks at the press, not again at the release; disabled buttons never click.
    k->SetValue(ButtonBase::ClickModeProperty(), ClickMode::Press);
    f.Sende(Maus(EingabeArt::ZeigerGedrueckt, 50, 15, L, L));
    EXPECT_EQ(klicks(), 2);
    f.Sende(Maus(EingabeArt::ZeigerLosgelassen, 50, 15, ZeigerTasten::Keine, L));
    EXPECT_EQ(klicks(), 2);
    k->SetValue(UIElement::IsEnabledProperty(), false);
    // The call goes straight to the button, past any filtering of input, so the button itself has
    // to check that it is enabled.
    k->OnZugriffstaste();
    EXPECT_EQ(klicks(), 2);
}

TEST(ButtonBaseTest, OhneEingabeverwaltungKeinDruck) {
    auto k = test::Knopf<Button>();
    PointerEventArgs e(UIElement::PointerPressedEvent());
    e.GeaenderteTaste = L;
    // The event is raised directly on a button outside any window. With no input manager to
    // capture the pointer, the button must not enter the pressed state, since it might never see
    // the release.
    k->RaiseEvent(&e);
    EXPECT_FALSE(k->IsPressed());
}

// Refuses until Erlaubt is set and records the parameter of each execution. Setting Erlaubt
// notifies nobody; the tests raise KannAusfuehrenGeaendert themselves.
class Befehl : public IBefehl {
public:
    bool Erlaubt = false;
    std::vector<Inhalt> Ausgefuehrt;
    bool KannAusfuehren(const Inhalt&) override { return Erlaubt; }
    void Ausfuehren(const Inhalt& p) override { Ausgefuehrt.push_back(p); }
};

TEST(ButtonBaseTest, BefehlSperrtUndGibtFrei) {
    auto befehl = std::make_shared<Befehl>();
    auto k = test::Knopf<Button>();
    k->SetValue(ButtonBase::CommandParameterProperty(), Inhalt(7));
    k->SetValue(ButtonBase::CommandProperty(), std::shared_ptr<IBefehl>(befehl));
    EXPECT_FALSE(k->IsEnabled()) << "a refusing command disables the button";
    befehl->Erlaubt = true;
    // The button keeps the last answer of the command and asks again only when the event is
    // raised.
    EXPECT_FALSE(k->IsEnabled());
    befehl->KannAusfuehrenGeaendert.Rufe();
    EXPECT_TRUE(k->IsEnabled());
    k->OnClick();
    ASSERT_EQ(befehl->Ausgefuehrt.size(), 1u);
    EXPECT_EQ(befehl->Ausgefuehrt[0], Inhalt(7));

    // Taking the command away enables the button and unsubscribes from the old command.
    befehl->Erlaubt = false;
    // The command refuses again at this point, so the button being enabled can only come from the
    // command being gone. Raising the old event afterwards must not disable it.
    k->SetValue(ButtonBase::CommandProperty(), std::shared_ptr<IBefehl>());
    EXPECT_TRUE(k->IsEnabled());
    befehl->KannAusfuehrenGeaendert.Rufe();
    EXPECT_TRUE(k->IsEnabled());
    EXPECT_TRUE(befehl->KannAusfuehrenGeaendert.Leer());
}

TEST(ButtonBaseTest, BefehlHaeltKeinenKnopfAmLeben) {
    auto befehl = std::make_shared<Befehl>();
    std::weak_ptr<Button> schwach;
    {
        auto k = test::Knopf<Button>();
        k->SetValue(ButtonBase::CommandProperty(), std::shared_ptr<IBefehl>(befehl));
        schwach = k;
    }
    EXPECT_TRUE(schwach.expired());
    // The command outlives the button here. Its event must neither keep the button alive nor call
    // into it, and no subscription may be left afterwards.
    befehl->KannAusfuehrenGeaendert.Rufe();
    EXPECT_TRUE(befehl->KannAusfuehrenGeaendert.Leer());
}

TEST(ButtonBaseTest, KlickImKlickBekommtEigeneArgumente) {
    auto k = test::Knopf<Button>();
    std::vector<RoutedEventArgs*> gesehen;
    // Only the first call clicks again, which ends the recursion. The list then holds the outer
    // click, the nested one and the second outer click. Capturing k by reference keeps the button
    // from owning itself through its handler.
    k->AddHandler(ButtonBase::ClickEvent(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs& a) {
                      gesehen.push_back(&a);
                      if (gesehen.size() == 1) k->OnClick();
                  }));
    k->OnClick();
    k->OnClick();
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_NE(gesehen[0], gesehen[1]) << "the nested click";
    EXPECT_EQ(gesehen[0], gesehen[2]) << "outer clicks reuse one object";
    // Read after the click is over, which works because the button keeps the reused object; the
    // nested one is only compared by address.
    EXPECT_EQ(gesehen[2]->Source, k.get());
}

TEST(ButtonBaseTest, UngueltigeWerteAbgelehnt) {
    auto r = std::make_shared<RepeatButton>();
    EXPECT_THROW(r->SetValue(ButtonBase::ClickModeProperty(), static_cast<ClickMode>(2)), plattform::ArgumentFehler);
    // The delay accepts 0 to 60000 and the interval 1 to 60000, so 0 is valid for the first and
    // refused for the second.
    for (int d : {-1, 60001}) EXPECT_THROW(r->SetValue(RepeatButton::DelayProperty(), d), plattform::ArgumentFehler) << d;
    for (int i : {0, 60001}) EXPECT_THROW(r->SetValue(RepeatButton::IntervalProperty(), i), plattform::ArgumentFehler) << i;
    r->SetValue(RepeatButton::DelayProperty(), 0);
    r->SetValue(RepeatButton::IntervalProperty(), 60000);
    // A repeat button clicks at the press by default, a plain button at the release.
    EXPECT_EQ(r->ClickMode(), ClickMode::Press);
    EXPECT_EQ(std::make_shared<Button>()->ClickMode(), ClickMode::Release);
}

TEST(RepeatButtonTest, KlicktBeiNullVierhundertDannAlleFuenfzig) {
    test::Knopffenster f;
    auto k = f.Neu<RepeatButton>();
    f.Layout();
    Zaehler klicks(*k);
    f.Sende(Maus(EingabeArt::ZeigerGedrueckt, 50, 15, L, L));
    EXPECT_EQ(klicks(), 1) << "the press itself";
    EXPECT_TRUE(f.Verwaltung->HatTaktTeilnehmer());
    // The tick at 0 starts the clock. The first repeat is due after 400 ms and the following ones
    // every 50 ms, so 399 and 449 must add nothing.
    const std::pair<std::int64_t, int> schritte[] = {{0, 1}, {399, 1}, {400, 2}, {449, 2}, {450, 3}, {500, 4}};
    for (auto [zeit, erwartet] : schritte) {
        f.Verwaltung->Takt(zeit);
        EXPECT_EQ(klicks(), erwartet) << zeit;
    }
    // A one-second frame gap: at most four clicks, the rest is dropped.
    f.Verwaltung->Takt(1500);
    EXPECT_EQ(klicks(), 8);
    f.Verwaltung->Takt(1549);
    EXPECT_EQ(klicks(), 8);
    f.Verwaltung->Takt(1550);
    EXPECT_EQ(klicks(), 9);

    f.Sende(Maus(EingabeArt::ZeigerLosgelassen, 50, 15, ZeigerTasten::Keine, L));
    EXPECT_EQ(klicks(), 9) << "press mode does not click at the release";
    EXPECT_FALSE(f.Verwaltung->Takt(2000)) << "a released button leaves the tick list";
    EXPECT_EQ(klicks(), 9);
}

TEST(RepeatButtonTest, LeertasteWiederholtAuch) {
    test::Knopffenster f;
    auto k = f.Neu<RepeatButton>();
    f.Layout();
    Zaehler klicks(*k);
    ASSERT_TRUE(k->Focus());
    f.Sende(test::Druecke(Key::Space));
    EXPECT_EQ(klicks(), 1);
    // As with the pointer, the first tick sets the starting time, whatever its value: 1000 is the
    // start and 1400 the first repeat.
    f.Verwaltung->Takt(1000);
    f.Verwaltung->Takt(1400);
    EXPECT_EQ(klicks(), 2);
    f.Sende(test::Loslassen(Key::Space));
    EXPECT_EQ(klicks(), 2);
    EXPECT_FALSE(k->Wiederholt());
}

TEST(ButtonTest, StandardUndAbbruchGehenUeberDasFenster) {
    std::vector<std::string> rufe;
    // These hooks are shared by all buttons, not held by one instance. The two "Standard" entries
    // match the two changes of IsDefault, and the click made before IsCancel is set adds nothing.
    Button::Fenster().AktualisiereStandard = [&](Button&) { rufe.push_back("Standard"); };
    Button::Fenster().Abbrechen = [&](Button&) { rufe.push_back("Abbrechen"); };
    auto k = test::Knopf<Button>();
    k->SetValue(Button::IsDefaultProperty(), true);
    k->SetzeIsDefaulted(true);
    k->SetValue(Button::IsDefaultProperty(), false);
    EXPECT_FALSE(k->IsDefaulted()) << "a button that is no longer the default is not defaulted";
    k->OnClick();
    k->SetValue(Button::IsCancelProperty(), true);
    k->OnClick();
    // The hooks capture the local list by reference, so they must be cleared before it goes out of
    // scope; a later test would otherwise call into a dead object.
    Button::Fenster() = {};
    EXPECT_EQ(rufe, (std::vector<std::string>{"Standard", "Standard", "Abbrechen"}));

    auto link = test::Knopf<HyperlinkButton>();
    EXPECT_FALSE(link->NavigateUri().has_value());
    EXPECT_FALSE(link->IsVisited());
}

}  // namespace
}  // namespace orvane::ui
