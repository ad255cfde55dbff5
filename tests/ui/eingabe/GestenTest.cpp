/*
 * Feeds timed contacts into the input manager and checks which gestures come out of them on one
 * target: tap, double tap, swipe, manipulation and coasting after release. The times are plain
 * numbers passed with the events, so nothing waits for a real clock. Coasting goes on without
 * further pointer events and moves forward when the test calls Takt with a later time. The
 * handlers on the target write short names into Log, and Text joins them for the comparison.
 */
#include "ui/eingabe/Gesten.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/LayoutManager.h"

namespace orvane::ui {
namespace {

using test::Feld;

// A 400 × 400 window whose content holds one target field at (100, 100, 200, 200).
struct Fenster {
    // The members depend on each other in this order: the target is added to the content, the root
    // takes the content and the manager takes the root.
    std::shared_ptr<Feld> Inhalt = std::make_shared<Feld>("I", Rect{0, 0, 400, 400});
    std::shared_ptr<Feld> Ziel = Inhalt->Kind("Z", Rect{100, 100, 200, 200});
    std::shared_ptr<Fensterwurzel> Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    std::unique_ptr<EingabeVerwaltung> Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    std::vector<std::string> Log;
    double DeltaSkalierung = 1;
    // Starts at -1 so that a swipe to the left, which is 0, cannot be mistaken for no swipe.
    int Richtung = -1;

    Fenster() {
        // Places the fields once for all tests; without it no point would hit the target.
        LayoutManager::Aktualisiere(Wurzel.get(), 400, 400);
        // Returns a function on the base arguments, which fits handlers of different argument
        // types. The name is kept as a pointer, so it must be a string literal.
        auto merke = [this](const char* name) {
            return [this, name](OrvaneObject*, RoutedEventArgs&) { Log.emplace_back(name); };
        };
        Ziel->AddHandler(Gesten::TappedEvent(), MacheHandler<TappedEventArgs>(merke("Tapped")));
        Ziel->AddHandler(Gesten::DoubleTappedEvent(), MacheHandler<TappedEventArgs>(merke("DoubleTapped")));
        Ziel->AddHandler(Gesten::GewischtEvent(), MacheHandler<GewischtEventArgs>([this](OrvaneObject*, GewischtEventArgs& a) {
                             Log.emplace_back("Gewischt");
                             Richtung = a.Richtung;
                         }));
        Ziel->AddHandler(Gesten::ManipulationStartedEvent(),
                         MacheHandler<ManipulationStartedEventArgs>(merke("Started")));
        Ziel->AddHandler(Gesten::ManipulationDeltaEvent(),
                         MacheHandler<ManipulationDeltaEventArgs>([this](OrvaneObject*, ManipulationDeltaEventArgs& a) {
                             DeltaSkalierung = a.DeltaSkalierung;
                             // Deltas in a row become one entry, so the log does not depend on how
                             // many were raised. DeltaSkalierung still takes the value of the last
                             // one.
                             if (Log.empty() || Log.back() != "Delta") Log.emplace_back("Delta");
                         }));
        Ziel->AddHandler(Gesten::ManipulationCompletedEvent(),
                         MacheHandler<ManipulationCompletedEventArgs>(merke("Completed")));
    }
    ~Fenster() { Verwaltung.reset(); }
    // Works out the buttons from the kind of event: a press has left held and changed, a move has
    // it held and unchanged, and a release has it changed and no longer held.
    void Sende(EingabeArt art, std::uint32_t id, ZeigerArt geraet, double x, double y, std::int64_t zeit) {
        const auto tasten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
        const auto geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
        Verwaltung->Verarbeite(
            EingabeEreignis::Zeiger(art, id, geraet, tasten, geaendert, ModifierKeys::None, zeit, x, y, 1));
    }
    // Press and release at the same point with id 1; the default length of 50 is short enough for
    // a tap.
    void Tippe(ZeigerArt geraet, double x, double y, std::int64_t ab, std::int64_t dauer = 50) {
        Sende(EingabeArt::ZeigerGedrueckt, 1, geraet, x, y, ab);
        Sende(EingabeArt::ZeigerLosgelassen, 1, geraet, x, y, ab + dauer);
    }
    std::string Text() const {
        std::string s;
        for (const auto& z : Log) s += (s.empty() ? "" : " ") + z;
        return s;
    }
};

// A second tap close in time and place turns into DoubleTapped and does not also give Tapped. It
// uses up the pair, so the third tap, just as close to the second, starts again as a single one.
TEST(GestenTest, TippenDoppeltippenUndGehalten) {
    Fenster f;
    f.Tippe(ZeigerArt::Maus, 150, 150, 0);
    // The offset is 6 and 8, so the distance is the root of 36 + 64 = 10.
    f.Tippe(ZeigerArt::Maus, 156, 158, 400);  // 400 ms, 10 px apart
    f.Tippe(ZeigerArt::Maus, 156, 158, 800);
    EXPECT_EQ(f.Text(), "Tapped DoubleTapped Tapped");

    // A new window, so that the earlier taps cannot pair with these.
    Fenster g;
    g.Tippe(ZeigerArt::Touch, 150, 150, 0, 600);  // a held touch is no tap
    EXPECT_EQ(g.Text(), "");
    g.Tippe(ZeigerArt::Maus, 150, 150, 2000, 600);  // a held click is
    EXPECT_EQ(g.Text(), "Tapped");
}

// The finger covers 100 px to the left in 40 ms and is lifted 10 ms after its last move, which
// makes a swipe and no tap.
TEST(GestenTest, SchnellesWischenNachLinks) {
    Fenster f;
    f.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Touch, 250, 150, 0);
    f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 200, 152, 20);
    f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 150, 153, 40);
    f.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Touch, 150, 153, 50);
    EXPECT_EQ(f.Text(), "Gewischt");
    EXPECT_EQ(f.Richtung, 0);

    Fenster langsam;  // the last move is more than 100 ms old
    langsam.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Touch, 250, 150, 0);
    langsam.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 150, 150, 20);
    // The finger rested from 20 to 200, so the speed of the earlier move no longer counts. It has
    // also gone too far for a tap, so nothing is raised.
    langsam.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Touch, 150, 150, 200);
    EXPECT_EQ(langsam.Text(), "");
}

// A mouse manipulates just with the Maus flag, and the movement must run mainly along an allowed
// axis. At 8 px the contact is still a tap, at 9 px it has become a manipulation; 20 px mostly
// downwards is neither under TranslateX.
TEST(GestenTest, MausManipulationNurMitMausFlagUndDominanterRichtung) {
    struct Fall {
        ManipulationModes modus;
        double dx, dy;
        const char* erwartet;
    };
    using M = ManipulationModes;
    for (const Fall& fall : {Fall{M::TranslateX, 20, 0, ""}, Fall{M::TranslateX | M::Maus, 9, 2, "Started Delta Completed"},
                             Fall{M::TranslateX | M::Maus, 8, 0, "Tapped"},
                             Fall{M::TranslateX | M::Maus, 2, 20, ""}}) {
        Fenster f;
        // The property holds a plain int, so the flags have to be cast.
        f.Ziel->SetValue(UIElement::ManipulationModeProperty(), static_cast<int>(fall.modus));
        f.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, 150, 150, 0);
        f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, 150 + fall.dx, 150 + fall.dy, 20);
        f.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, 150 + fall.dx, 150 + fall.dy, 300);
        EXPECT_EQ(f.Text(), fall.erwartet) << fall.dx << "," << fall.dy;
    }
}

// DeltaSkalierung is the ratio of the finger distance to that of the step before, not to the
// distance at the start.
TEST(GestenTest, ZweiFingerKneifenSkaliertUmDasAbstandsverhaeltnis) {
    Fenster f;
    f.Ziel->SetValue(UIElement::ManipulationModeProperty(), static_cast<int>(ManipulationModes::Scale));
    f.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Touch, 150, 200, 0);
    f.Sende(EingabeArt::ZeigerGedrueckt, 2, ZeigerArt::Touch, 250, 200, 5);
    f.Sende(EingabeArt::ZeigerBewegt, 2, ZeigerArt::Touch, 270, 200, 20);  // 100 -> 120
    EXPECT_EQ(f.Text(), "Started Delta");
    EXPECT_DOUBLE_EQ(f.DeltaSkalierung, 1.2);
    // The distance is now 270 - 180 = 90, and 90 / 120 = 0.75; measured from the start it would be
    // 0.9.
    f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 180, 200, 40);  // 120 -> 90
    EXPECT_DOUBLE_EQ(f.DeltaSkalierung, 0.75);
    f.Sende(EingabeArt::ZeigerLosgelassen, 2, ZeigerArt::Touch, 270, 200, 300);
    f.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Touch, 180, 200, 310);
    EXPECT_EQ(f.Text(), "Started Delta Completed");  // claimed contacts give no tap
    // With both fingers lifted the contact no longer counts as manipulating.
    EXPECT_FALSE(Gesten::Manipuliert(f.Ziel.get(), 1));
}

// With TranslateInertia a release at speed does not end the manipulation. The tracker joins the
// manager's tick list and slows down with every Takt until it stops, and Completed comes then.
TEST(GestenTest, TraegheitLaeuftUeberTakteUndUeberlebtDasFenster) {
    Fenster f;
    f.Ziel->SetValue(UIElement::ManipulationModeProperty(), static_cast<int>(ManipulationModes::TranslateX | ManipulationModes::TranslateInertia));
    f.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Touch, 150, 150, 0);
    f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 170, 150, 10);
    EXPECT_TRUE(Gesten::Manipuliert(f.Ziel.get(), 1));
    // 20 px in 10 ms is the speed at which the coasting starts.
    f.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 190, 150, 20);  // 2000 px/s
    f.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Touch, 190, 150, 25);
    ASSERT_TRUE(f.Verwaltung->HatTaktTeilnehmer());
    auto v = Gesten::VerfolgungVon(f.Ziel.get());
    ASSERT_TRUE(v && v->Traegheit);
    // e^(-4 t) halves the speed in about 0.17 s: ten 17 ms ticks.
    std::int64_t zeit = 25;
    // Ten ticks make 0.17 s, and 2000 · e^(-0.68) is about 1013, within the allowed 20 of 1000.
    for (int i = 0; i < 10; ++i) f.Verwaltung->Takt(zeit += 17);
    EXPECT_NEAR(v->Tempo.Verschiebung.X, 1000, 20);
    int takte = 0;
    // Takt returns false once nobody needs ticks any more. The limit of 1000 keeps a tracker that
    // does not stop from hanging the test.
    while (f.Verwaltung->Takt(zeit += 17) && ++takte < 1000) {
    }
    EXPECT_FALSE(v->Traegheit);
    EXPECT_EQ(f.Log.back(), "Completed");

    // A tracker still coasting when its window goes is kept by the tick list and ends there.
    Fenster g;
    g.Ziel->SetValue(UIElement::ManipulationModeProperty(), static_cast<int>(ManipulationModes::TranslateX | ManipulationModes::TranslateInertia));
    g.Sende(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Touch, 150, 150, 0);
    g.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 170, 150, 10);
    g.Sende(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Touch, 190, 150, 20);
    g.Sende(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Touch, 190, 150, 25);
    ASSERT_TRUE(g.Verwaltung->HatTaktTeilnehmer());
    // A weak pointer watches the tracker without keeping it alive; a shared one, like v above,
    // would spoil the last check.
    std::weak_ptr<Gesten::Verfolgung> schwach = Gesten::VerfolgungVon(g.Ziel.get());
    // The property, the tree and the Ziel pointer are given up one after the other, so that the
    // tick list is what still holds the tracker.
    g.Wurzel->ClearValue(Gesten::GestenverfolgungProperty());
    g.Inhalt->RemoveVisualChild(g.Ziel.get());
    g.Ziel.reset();
    EXPECT_FALSE(schwach.expired());
    // This tick finds the target gone, ends the coasting and lets the tracker go, so no
    // participant is left and the result is false.
    EXPECT_FALSE(g.Verwaltung->Takt(40));
    EXPECT_TRUE(schwach.expired());
}

}  // namespace
}  // namespace orvane::ui
