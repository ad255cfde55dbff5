/*
 * Drives the tooltip service with synthetic pointer moves and ticks that carry their own time in
 * milliseconds, so no test waits for a real clock. A move tells the service which element the
 * pointer is over and starts the delay, and a later tick shows or hides the tip once its time has
 * come. Each window root has one service with one shared tooltip, which the tests inspect through
 * the helpers of Tipps. Times within a test must rise, since the delays are counted from the event
 * and tick times passed in.
 */
#include "ui/controls/ToolTipService.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Popuphilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Popup.h"
#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {
namespace {

using test::Kasten;
using test::Popupfenster;

// Two elements with tooltips, A at (10, 10) and B at (10, 50), and C at the bottom edge of a
// 500 × 400 window; each tip is a 60 × 24 box, shown in the shared tooltip (76 × 36 with its
// padding).
struct Tipps {
    // Must stay the first member: the initialisers of A, B and C place their boxes into F.Inhalt,
    // and members are initialised in the order of their declaration.
    Popupfenster F;
    std::shared_ptr<Kasten> A = F.Inhalt->Setze(std::make_shared<Kasten>(100, 30), Rect{10, 10, 100, 30});
    std::shared_ptr<Kasten> B = F.Inhalt->Setze(std::make_shared<Kasten>(100, 30), Rect{10, 50, 100, 30});
    // Reaches from 375 to 395 in a window 400 high, so a tip of 36 has no room below the pointer.
    std::shared_ptr<Kasten> C = F.Inhalt->Setze(std::make_shared<Kasten>(100, 20), Rect{10, 375, 100, 20});

    Tipps() {
        for (auto* e : {A.get(), B.get(), C.get()})
            ToolTipService::SetToolTip(e, Inhalt(std::shared_ptr<UIElement>(std::make_shared<Kasten>(60, 24))));
        F.Layout();
    }
    // The time belongs to the event, and the show delay counts from it: a move at 1000 is due at
    // 1400.
    void Bewege(double x, double y, std::int64_t t, ZeigerArt art = ZeigerArt::Maus) {
        F.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, art, ZeigerTasten::Keine, ZeigerTasten::Keine,
                                        ModifierKeys::None, t, x, y, 0.5f));
    }
    // Lays out after the tick, so that a tip shown by it has its final place when TippLage is
    // read.
    void Takt(std::int64_t t) {
        F.Verwaltung->Takt(t);
        F.Layout();
    }
    // The dereference relies on F.Wurzel being a window root; for an element without one, Von
    // returns null.
    ToolTipService::Dienst& Dienst() { return *ToolTipService::Von(F.Wurzel.get()); }
    // The owner of the tooltip now shown, or none.
    const UIElement* Gezeigt() {
        // Answers before the entry is touched, as the entry is read only while a tip is shown.
        if (Dienst().Gezeigt() == nullptr) return nullptr;
        return Dienst().Eintrag()->Besitzer();
    }
    // Measures the shared tooltip, so it says nothing about a ToolTip that an element brings along
    // itself.
    Rect TippLage() { return Popup::Huelle(*Dienst().Geteilt()); }
};

// With the default delay of 400 and duration of 5000, a move at 1000 shows the tip at 1400 and
// hides it at 6400. The ticks at 1399 and 6399 pin both limits to the millisecond.
TEST(ToolTipTest, ZeigtNachDerVerzoegerungUndVerbirgtNachDerDauer) {
    Tipps t;
    t.Bewege(20, 20, 1000);
    t.Takt(1399);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    EXPECT_TRUE(t.Dienst().Wartet());
    t.Takt(1400);
    ASSERT_EQ(t.Gezeigt(), t.A.get());
    EXPECT_EQ(t.F.Ebene().Anzahl(), 1);
    // 20 below the pointer; the tip does not follow the pointer inside its owner.
    EXPECT_EQ(t.TippLage().X, 20);
    EXPECT_EQ(t.TippLage().Y, 40);
    EXPECT_EQ(t.TippLage().Width, 76);
    // (60, 30) still lies inside A, which spans 10 to 110 across and 10 to 40 down.
    t.Bewege(60, 30, 2000);
    EXPECT_EQ(t.TippLage().X, 20);
    t.Takt(6399);
    EXPECT_EQ(t.Gezeigt(), t.A.get());
    t.Takt(6400);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    EXPECT_EQ(t.F.Ebene().Anzahl(), 0);
    // No second showing while the pointer stays on the same element; the service stops ticking.
    t.Bewege(70, 30, 7000);
    t.Takt(9000);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    EXPECT_FALSE(t.F.Verwaltung->HatTaktTeilnehmer());
    // Another element long after the hide waits the whole delay again.
    t.Bewege(20, 60, 9100);
    // The hide at 6400 lies 2700 back, far beyond the 100 that allow a quick follow-up, so B is
    // due at 9100 + 400 = 9500.
    t.Takt(9101);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    t.Takt(9500);
    EXPECT_EQ(t.Gezeigt(), t.B.get());
}

// The limit is inclusive. After the hide at 6400, a move to B at 6500 shows its tip at the tick of
// 6501; a move at 6501 is 101 late and must wait the full delay, so 6502 shows nothing.
TEST(ToolTipTest, DasNaechsteInnerhalbDerZwischenzeitKommtImNaechstenBild) {
    for (std::int64_t abstand : {100, 101}) {
        SCOPED_TRACE(abstand);
        Tipps t;
        t.Bewege(20, 20, 1000);
        t.Takt(1400);
        t.Takt(6400);  // hidden after its show duration
        ASSERT_EQ(t.Gezeigt(), nullptr);
        t.Bewege(20, 60, 6400 + abstand);
        t.Takt(6401 + abstand);
        EXPECT_EQ(t.Gezeigt(), abstand <= 100 ? t.B.get() : nullptr);
    }
}

// Below the pointer the tip would reach 385 + 20 + 36 = 441, past the window height of 400. It
// therefore goes above, with its top at 385 - 36 - 4 = 345.
TEST(ToolTipTest, AmUnterenRandVierUeberDemZeiger) {
    Tipps t;
    t.Bewege(20, 385, 0);
    t.Takt(400);
    ASSERT_EQ(t.Gezeigt(), t.C.get());
    EXPECT_EQ(t.TippLage().Y, 385 - 36 - 4);
    // Right to left it ends at the pointer.
    t.C->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    // Leaves C for an empty spot first, so that the return shows the tip anew with the changed
    // flow direction.
    t.Bewege(200, 200, 500);
    t.Bewege(90, 385, 510);
    t.Takt(910);
    ASSERT_EQ(t.Gezeigt(), t.C.get());
    EXPECT_EQ(t.TippLage().X + t.TippLage().Width, 90);
}

TEST(ToolTipTest, BeruehrungZeigtNieUndDruckRadTasteVerbergen) {
    Tipps t;
    t.Bewege(20, 20, 0, ZeigerArt::Touch);
    t.Takt(1000);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    // Touch does not even start the delay, so no later tick could bring the tip up.
    EXPECT_FALSE(t.Dienst().Wartet());
    int schritt = 0;
    for (auto ereignis : {test::Finger(EingabeArt::ZeigerGedrueckt, 2, 300, 300),
                          EingabeEreignis::Rad(1, ModifierKeys::None, 0, 300, 300, 0, 1),
                          test::Druecke(Key::A)}) {
        SCOPED_TRACE(schritt);
        // Back onto another element and off again, so that each round shows a tip anew.
        t.Bewege(20, 20 + 40 * (schritt % 2), 10000 * (schritt + 1));
        t.Takt(10000 * (schritt + 1) + 400);
        // Makes sure there is a tip to hide; otherwise the check after the event would pass
        // without proving anything.
        ASSERT_NE(t.Gezeigt(), nullptr);
        t.F.Sende(ereignis);
        // No Takt comes between event and check: the input itself must hide the tip.
        EXPECT_EQ(t.Gezeigt(), nullptr);
        ++schritt;
    }
}

TEST(ToolTipTest, EinGeteilterTippJeFensterUndEigeneToolTipsDirekt) {
    Tipps t;
    ToolTipService::SetToolTip(t.A.get(), "Hallo");
    t.Bewege(20, 20, 0);
    // Ticks without a layout, which is enough here because the service is read and no position.
    t.F.Verwaltung->Takt(400);
    ASSERT_EQ(t.Dienst().Gezeigt(), t.Dienst().Geteilt().get());
    EXPECT_EQ(*t.Dienst().Geteilt()->Content().AlsText(), "Hallo");
    EXPECT_EQ(t.Dienst().Geteilt()->AutomationDaten().Rolle(), AutomationRolle::QuickInfo);
    // A ToolTip value is shown itself.
    auto eigen = std::make_shared<ToolTip>();
    ToolTipService::SetToolTip(t.B.get(), Inhalt(std::shared_ptr<UIElement>(eigen)));
    t.Bewege(20, 60, 500);
    // A's tip is still up when the pointer reaches B at 500, so B's follows at the next tick
    // without a delay of 400.
    t.F.Verwaltung->Takt(501);
    EXPECT_EQ(t.Dienst().Gezeigt(), eigen.get());
    // The shared tooltip has left the visual tree, so the two are not shown side by side.
    EXPECT_EQ(t.Dienst().Geteilt()->VisualParent(), nullptr);
    EXPECT_FALSE(eigen->Focusable());
    EXPECT_FALSE(eigen->IsHitTestVisible());
    EXPECT_EQ(eigen->GetValue(Control::PaddingProperty()).Bottom, 7);

    Tipps zweites;
    EXPECT_NE(&zweites.Dienst(), &t.Dienst());
    EXPECT_NE(zweites.Dienst().Geteilt(), t.Dienst().Geteilt());
    EXPECT_EQ(ToolTipService::Von(t.A.get()), nullptr);  // no window root
}

TEST(ToolTipTest, EinBesitzerDerDasFensterVerlaesstVerliertSeinenTipp) {
    Tipps t;
    t.Bewege(20, 20, 0);
    t.Takt(400);
    ASSERT_EQ(t.Gezeigt(), t.A.get());
    // A stays alive through the pointer in Tipps, so the service has to notice that it left the
    // tree, not that it was destroyed. The tick at 401 is far from the regular end at 5400, so
    // time cannot be what hides the tip.
    t.F.Inhalt->Entferne(t.A.get());
    t.Takt(401);
    EXPECT_EQ(t.Gezeigt(), nullptr);
    EXPECT_EQ(t.F.Ebene().Anzahl(), 0);
    EXPECT_EQ(t.Dienst().Besitzer(), nullptr);
}

// The help text mirrors a text tip and becomes empty for a tip that is an element. Once
// SetzeHelpText has set one, later tips leave it alone.
TEST(ToolTipTest, HilfetextFolgtDemTippAusserEinEigener) {
    Kasten k;
    ToolTipService::SetToolTip(&k, "Eins");
    EXPECT_EQ(k.AutomationDaten().HelpText(), "Eins");
    ToolTipService::SetToolTip(&k, "Zwei");
    EXPECT_EQ(k.AutomationDaten().HelpText(), "Zwei");
    ToolTipService::SetToolTip(&k, Inhalt(std::shared_ptr<UIElement>(std::make_shared<Kasten>())));
    EXPECT_EQ(k.AutomationDaten().HelpText(), "");
    k.AutomationDaten().SetzeHelpText("Eigen");
    ToolTipService::SetToolTip(&k, "Drei");
    EXPECT_EQ(k.AutomationDaten().HelpText(), "Eigen");

    EXPECT_EQ(ToolTipService::Lies(&k, ToolTipService::InitialShowDelayProperty()), 400);
    EXPECT_EQ(ToolTipService::Lies(&k, ToolTipService::ShowDurationProperty()), 5000);
    EXPECT_EQ(ToolTipService::Lies(&k, ToolTipService::BetweenShowDelayProperty()), 100);
    // The accepted range ends at 60000: one more is refused, while the plain call after this loop
    // would fail the test by throwing.
    for (int falsch : {-1, 60001}) EXPECT_THROW(k.SetValue(ToolTipService::ShowDurationProperty(), falsch), plattform::ArgumentFehler);
    k.SetValue(ToolTipService::ShowDurationProperty(), 60000);
    EXPECT_THROW(ToolTipService::SetToolTip(nullptr, "x"), plattform::ArgumentFehler);
    EXPECT_THROW(ToolTipService::Lies(nullptr, ToolTipService::ShowDurationProperty()), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
