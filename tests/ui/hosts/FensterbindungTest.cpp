/*
 * Drives windows on a headless host one tick at a time, with the test supplying the time, and
 * checks when the binding asks for a frame, which pixels it redraws and what it lets go of. Where
 * a quiet baseline matters, pending frames are run first through Bilder(), so that later results
 * show only the step under test. Window changes and input go in through the headless control, and
 * the effects are read back from the headless window, its counters and the binding.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Rahmen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "tests/attrappen/Zuteilungszaehler.h"
#include "ui/elemente/Fensterwurzel.h"

using orvane::attrappen::Zuteilungen;

namespace orvane::ui {
namespace {

using test::Rahmen;

// Invalidates its measure in every arrange while it is restless, so layout never settles.
class Unruhig : public FrameworkElement {
    ORVANE_UI_TYP(Unruhig, FrameworkElement)

public:
    // A plain field: flipping it does not tell layout anything, so a settled window notices the
    // change only after an explicit InvalidateMeasure.
    bool An = true;

protected:
    Groesse ArrangeOverride(double w, double h) override {
        // Arrange runs after measure, so this makes the measure stale again just as the pass is
        // finishing.
        if (An) InvalidateMeasure();
        return {w, h};
    }
};

TEST(Fensterbindung, UnruhigesLayoutStopptDieBilderUndMeldetEinmal) {
    test::Berichte berichte;
    HeadlessHost host;
    HeadlessSteuerung st;
    auto unruhig = std::make_shared<Unruhig>();
    auto fenster = std::make_shared<Window>();
    fenster->SetzeContent(Inhalt(unruhig));
    fenster->Show(host);
    auto& f = *st.Letztes();
    EXPECT_TRUE(st.Takt(f, 1));
    EXPECT_TRUE(f.BildOffen());  // the first unsettled frame still asks for the next
    EXPECT_TRUE(st.Takt(f, 2));
    // The second unsettled frame in a row still runs but requests no successor, which breaks the
    // endless loop. The report is made once for both frames.
    EXPECT_FALSE(f.BildOffen());
    EXPECT_EQ(berichte.Texte, (std::vector<std::string>{Fensterbindung::Schleifenmeldung}));
    // A click starts the frames again; the same episode is not reported twice.
    st.Klicke(f, 5, 5, 3);
    EXPECT_TRUE(f.BildOffen());
    EXPECT_EQ(st.Takte(f, 4), 2);
    EXPECT_EQ(berichte.Texte.size(), 1u);
    // After a settled frame a new loop is reported again.
    unruhig->An = false;
    // With the flag cleared, this click leads to frames that settle, which ends the episode and
    // arms the report again.
    st.Klicke(f, 5, 5, 5);
    st.Takte(f, 6);
    EXPECT_FALSE(f.BildOffen());
    unruhig->An = true;
    unruhig->InvalidateMeasure();
    // Two frames again: the first unsettled one asks for another, the second gives up. The total
    // of reports rises from 1 to 2.
    EXPECT_EQ(st.Takte(f, 7), 2);
    EXPECT_EQ(berichte.Texte.size(), 2u);
    f.Dispose();
}

// A tick participant that wants a given number of frames.
class Tick : public ITaktTeilnehmer {
public:
    int Rest = 3;
    // The return value asks for a further frame. Starting at 3, Rest drops to 2, 1 and 0, giving
    // true, true, false: three calls in all, the last asking for nothing.
    bool Takt(std::int64_t) override { return --Rest > 0; }
};

TEST(Fensterbindung, RuhigesFensterFragtKeinBildAnAberEineAnimationSchon) {
    Rahmen r(10);
    r.Bilder();
    EXPECT_FALSE(r.F->BildOffen());
    // Taken after the pending frames have run, so the following tick with nothing to do must leave
    // the number of requests unchanged.
    const int vorher = r.F->Zaehlung().Bildanfragen;
    r.Steuerung.Takt(*r.F, 100);
    EXPECT_EQ(r.F->Zaehlung().Bildanfragen, vorher);
    auto tick = std::make_shared<Tick>();
    r.Bindung().Verwaltung().MeldeAnimation(tick);
    EXPECT_TRUE(r.F->BildOffen());
    EXPECT_EQ(r.Steuerung.Takte(*r.F, 200), 3);
    EXPECT_FALSE(r.F->BildOffen());
}

TEST(Fensterbindung, VerborgenSpeicherknappSichtbarZeichnetAllesNeu) {
    Rahmen r(10);
    r.Bilder();
    using A = FensterAenderungsArt;
    r.Steuerung.Aenderung(*r.F, A::Verborgen);
    // Hiding releases the drawing surface, and running short of memory while hidden must not bring
    // it back.
    EXPECT_EQ(r.Renderer().Flaeche(), nullptr);
    // A change that would normally need drawing; while the window is hidden it must not produce a
    // frame.
    r.Formular.Caret->SetzePinsel(test::Farbe(0xFF00FF00));
    EXPECT_TRUE(r.Bilder().empty());
    r.Steuerung.Aenderung(*r.F, A::Speicherknapp);
    EXPECT_EQ(r.Renderer().Flaeche(), nullptr);
    r.Steuerung.Aenderung(*r.F, A::Sichtbar);
    const auto b = r.Bilder();
    ASSERT_EQ(b.size(), 1u);
    // The surface was dropped, so one rectangle covers the whole window instead of just the caret
    // changed meanwhile.
    EXPECT_EQ(b[0], (PixelRechteck{0, 0, 1280, 800}));
    // Visible and short of memory: the surface stays, the next frame draws only changes.
    r.Steuerung.Aenderung(*r.F, A::Speicherknapp);
    EXPECT_NE(r.Renderer().Flaeche(), nullptr);
    r.Steuerung.Aenderung(*r.F, A::InhaltVerloren);
    EXPECT_EQ(r.Bilder().size(), 1u);
    // The count alone would also fit a small partial redraw; the rectangle proves that lost
    // content forces a full one.
    EXPECT_EQ(r.F->GezeigteBereiche()[0], (PixelRechteck{0, 0, 1280, 800}));
}

TEST(Fensterbindung, UnbehandeltesZurueckSchliesstDasFenster) {
    Rahmen r(10);
    EingabeEreignis zurueck;
    zurueck.Art = EingabeArt::Zurueck;
    // No element handles this input, so the binding passes it on to the window: it is counted once
    // there and closes both the headless window and the element.
    r.Steuerung.Eingabe(*r.F, zurueck);
    EXPECT_TRUE(r.F->Geschlossen());
    EXPECT_EQ(r.F->Zaehlung().Zurueck, 1);
    EXPECT_TRUE(r.Formular.Fenster->IstGeschlossen());
}

TEST(Fensterbindung, DiensteUndGroesse) {
    Rahmen r(10);
    // This reference is read again after the window is disposed, so the input manager has to
    // outlive the window; only its two services go away.
    auto& v = r.Bindung().Verwaltung();
    ASSERT_TRUE(v.Zwischenablage);
    EXPECT_TRUE(v.Zwischenablage->SchreibeText("kopiert"));
    EXPECT_EQ(r.F->Zwischenablage(), "kopiert");
    ASSERT_TRUE(v.Systemtasten);
    v.Systemtasten->SetzeAbfangen(true);
    EXPECT_TRUE(r.F->SystemtastenAbgefangen());
    r.Bilder();
    r.F->SetzeGroesse(640, 480);
    const auto b = r.Bilder();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], (PixelRechteck{0, 0, 640, 480}));
    r.Steuerung.SetzeSkalierung(*r.F, 2);
    // The size of 640x480 stays, but at scale 2 it takes 1280x960 pixels, all of which are
    // redrawn.
    EXPECT_EQ(r.Bilder()[0], (PixelRechteck{0, 0, 1280, 960}));
    r.F->Dispose();
    EXPECT_FALSE(v.Systemtasten);
    EXPECT_FALSE(v.Zwischenablage);
    EXPECT_FALSE(r.F->SystemtastenAbgefangen());
}

TEST(Fensterbindung, GleichbleibendeBilderHolenKeinenSpeicher) {
    Rahmen r(1000);
    auto blau = test::Farbe(0xFF0000FF), rot = test::Farbe(0xFFFF0000);
    r.Bilder();
    auto takt = [&](int i) {
        // Alternating colours give every frame something to draw. Both brushes are created
        // beforehand, and the counter is read after the brush change and the clearing, so only the
        // tick itself is measured.
        r.Formular.Caret->SetzePinsel(i % 2 ? blau : rot);
        r.Steuerung.LeereBereiche(*r.F);
        const long vorher = Zuteilungen.load();
        r.Steuerung.Takt(*r.F, 1000 + i);
        return Zuteilungen.load() - vorher;
    };
    // Four warm-up frames show each colour twice and may allocate; from the fifth on, not a single
    // allocation is accepted.
    for (int i = 0; i < 4; ++i) takt(i);
    for (int i = 4; i < 10; ++i) EXPECT_EQ(takt(i), 0) << i;
}

TEST(Fensterbindung, BarriereWirdAngehaengtImBildAktualisiertUndAbgeloest) {
    auto r = std::make_unique<Rahmen>(3);
    r->Bilder();
    Barrierebaum& baum = r->Bindung().Barriere();
    EXPECT_EQ(r->F->Barriere(), &baum);
    EXPECT_EQ(baum.Stand(), nullptr);  // dormant until a client asks
    baum.Aktiviere();
    const auto erster = baum.Stand();
    ASSERT_NE(erster, nullptr);
    r->Bilder();
    EXPECT_EQ(baum.Stand(), erster);  // nothing drawn, nothing changed: no rebuild

    EXPECT_EQ(r->Bindung().Wurzel()->Inhalt().get(), r->Formular.Fenster.get());
    auto& inhalt = *r->Formular.Fenster->Content().Element();
    // A role changes nothing visible, yet it must request a frame, because the tree is brought up
    // to date during frames.
    inhalt.AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
    EXPECT_TRUE(r->F->BildOffen());  // the change asked for a frame
    r->Bilder();
    EXPECT_NE(baum.Stand(), erster);
    ASSERT_FALSE(r->F->Barriereereignisse().empty());
    EXPECT_EQ(r->F->Barriereereignisse().front().Art, BarriereEreignisArt::KinderGeaendert);

    // Fetched before the reset, since r can no longer be dereferenced when the detached tree is
    // checked.
    auto f = r->F;
    r.reset();
    EXPECT_EQ(f->Barriere(), nullptr);
}

}  // namespace
}  // namespace orvane::ui
