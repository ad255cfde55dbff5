/*
 * Checks the value rules around a window and the connection that carries changes between a window
 * element and its host. The first tests feed limits, insets and keyboard states straight into
 * small value types. The others show a window on the headless host, trigger changes from the host
 * side and compare the recorded events, the element's properties and the host's counters. Closing
 * is followed to its end, because the order of cleanup and notification matters there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Text.h"
#include "ui/controls/Window.h"
#include "ui/fenster/FensterOptionen.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/fenster/Fensterbindung.h"
#include "ui/fenster/Fenstereinzuege.h"
#include "ui/fenster/Tastaturplan.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

namespace orvane::ui {
namespace {

// Compares unequal to itself, which is why it is used below to test both limiting and equality.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(FensterOptionen, BegrenzteGroesse) {
    struct Fall {
        // B and H are the requested size, EB and EH the expected one.
        double B, H, EB, EH;
    };
    // A width that is NaN or infinite falls back to 800, while a finite one is held between 1 and
    // 100000: 250000 becomes 100000 and 0 becomes 1. Fractions survive, as 600.5 shows.
    for (const Fall& f : {Fall{NaN, 0.5, 800, 1}, Fall{250000, -3, 100000, 1}, Fall{INFINITY, 600.5, 800, 600.5},
                          Fall{0, 0, 1, 1}})
        EXPECT_EQ((FensterOptionen{.Breite = f.B, .Hoehe = f.H}.BegrenzteGroesse()), (Size{f.EB, f.EH})) << f.B;
    EXPECT_EQ(FensterOptionen{}.BegrenzteGroesse(), (Size{1, 1}));
    // Comparing the doubles with plain == would make these two differ, so the options need an
    // equality that treats NaN as equal to NaN.
    EXPECT_EQ((FensterOptionen{.Breite = NaN}), (FensterOptionen{.Breite = NaN}));
    // The text is compared in full, including the order of the fields and the derived size at the
    // end, so adding or renaming a field changes this expectation.
    EXPECT_EQ(plattform::Gedruckt(FensterOptionen{.Titel = "T"}),
              "FensterOptionen { Titel = T, Breite = 0, Hoehe = 0, ImTaskleiste = True, UeberAllen = False, "
              "OhneRahmen = False, OhneAktivierung = False, BegrenzteGroesse = Size { Width = 1, Height = 1 } }");
}

TEST(Fenstereinzuege, LinksUndObenGewinnen) {
    // Left is served first and right gets the remainder: 400 minus 300 leaves 100.
    EXPECT_EQ(Fenstereinzuege::Begrenze(Thickness{300, 0, 300, 0}, 400, 300), (Thickness{300, 0, 100, 0}));
    // Negative and NaN edges count as 0. The right edge of 50 fits, and the bottom edge of 500 is
    // cut to the height of 300.
    EXPECT_EQ(Fenstereinzuege::Begrenze(Thickness{-5, NaN, 50, 500}, 400, 300), (Thickness{0, 0, 50, 300}));
    // The two insets are limited independently: the keyboard may take the full height of 250, not
    // 230, although the system already claims 20 at the top.
    const auto p = Fenstereinzuege::Begrenzt(Thickness{0, 20, 0, 0}, Thickness{0, 0, 0, 1e9}, NaN, 250);
    EXPECT_EQ(p.System, (Thickness{0, 20, 0, 0}));
    EXPECT_EQ(p.Tastatur, (Thickness{0, 0, 0, 250}));
    EXPECT_EQ(Fenstereinzuege::Kante(2e5), 100000);
}

TEST(Tastaturplan, PlantDieBildschirmtastatur) {
    Tastaturplan plan;
    const TexteingabeZustand text{.Aktiv = true, .Tastatur = Tastaturart::Text};
    const TexteingabeZustand kennwort{.Aktiv = true, .Tastatur = Tastaturart::Text, .Kennwort = true};
    EXPECT_EQ(plan.Melde(text), 1);
    // Reporting an unchanged state plans nothing.
    EXPECT_EQ(plan.Melde(text), 0);
    // Only the password flag differs from the previous state, and that is enough for a new plan.
    EXPECT_EQ(plan.Melde(kennwort), 2);
    // Losing the text input returns no immediate step; the hiding is merely left pending.
    EXPECT_EQ(plan.Melde(TexteingabeZustand{}), 0);
    EXPECT_TRUE(plan.VerbergenOffen());
    // The same password state as before the loss, but not treated as a repeat: it gives 2 again
    // and cancels the pending hide.
    EXPECT_EQ(plan.Melde(kennwort), 2);
    EXPECT_FALSE(plan.VerbergenOffen());
    // Active input alone is not enough; a field that asks for no keyboard gets none.
    EXPECT_FALSE(Tastaturplan::WillTastatur(TexteingabeZustand{.Aktiv = true, .Tastatur = Tastaturart::Keine}));
}

// A window shown on the headless host, and what its connection raised since.
struct Verbunden {
    // Outlives the host, whose end still closes the window and reports it here.
    std::vector<std::string> Ereignisse;
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    // Does not own the window; it is valid only while the headless window lives, and is set once
    // Show has created it.
    HeadlessFenster* F = nullptr;

    Verbunden() {
        // Has to come first, as the connection exists only for a shown window. Events raised
        // during Show itself are not recorded, since the handlers are added afterwards.
        Fenster->Show(Host);
        F = Steuerung.Letztes().get();
        auto& v = *Fenster->Verbindung();
        // Captures this, so a Verbunden must stay at its address. The handlers copy the lambda
        // because the local one ends with the constructor.
        auto notiere = [this](std::string text) { Ereignisse.push_back(std::move(text)); };
        using T = plattform::Text;
        v.GroesseGeaendert.Hinzu(MacheRueckruf<void(Size)>(
            [notiere](Size g) { notiere("Groesse " + T::Zahl(g.Width) + "x" + T::Zahl(g.Height)); }));
        // to_string widens the byte to a number, so state 2 is noted as "2" and not as a
        // character.
        v.ZustandGeaendert.Hinzu(
            MacheRueckruf<void(std::uint8_t)>([notiere](std::uint8_t z) { notiere("Zustand " + std::to_string(z)); }));
        v.AktivGeaendert.Hinzu(MacheRueckruf<void(bool)>([notiere](bool a) { notiere(a ? "Aktiv" : "Inaktiv"); }));
        v.SchliessenAngefragt.Hinzu(
            MacheRueckruf<void(SchliessenArgs&)>([notiere](SchliessenArgs&) { notiere("SchliessenAngefragt"); }));
        v.Geschlossen.Hinzu(MacheRueckruf<void()>([notiere] { notiere("Geschlossen"); }));
        v.LageGeaendert.Hinzu(
            MacheRueckruf<void(Point)>([notiere](Point p) { notiere("Lage " + T::Zahl(p.X) + "," + T::Zahl(p.Y)); }));
    }
};

TEST(FensterVerbindung, UebersetztAenderungenInDieSechsEreignisse) {
    Verbunden v;
    v.F->SetzeZustand(2);
    v.F->Aktiviere();
    v.Steuerung.Aenderung(*v.F, FensterAenderungsArt::Deaktiviert);
    v.F->SetzeLage(5, 6);
    // Hiding has no event of its own: the expected list goes straight from the position to the
    // next size.
    v.Steuerung.Aenderung(*v.F, FensterAenderungsArt::Verborgen);
    v.F->SetzeGroesse(300, 200);
    EXPECT_EQ(v.Ereignisse, (std::vector<std::string>{"Zustand 2", "Groesse 800x600", "Aktiv", "Inaktiv", "Lage 5,6",
                                                      "Groesse 300x200"}));
    // The element took each report as the host's, without sending it back.
    EXPECT_EQ(v.Fenster->WindowState(), WindowState::Maximized);
    EXPECT_FALSE(v.Fenster->IsActive());
    EXPECT_EQ((Point{v.Fenster->Left(), v.Fenster->Top()}), (Point{5, 6}));
    EXPECT_EQ(v.Fenster->Width(), 300);
    // Counts only the SetzeLage call above. Had the element sent the reported position back, there
    // would be a second.
    EXPECT_EQ(v.F->Zaehlung().Lagen, 1);
    // A window that forgets its position reports none and is not moved.
    v.Steuerung.SetzeLageBekannt(*v.F, false);
    v.Fenster->SetValue(Window::LeftProperty(), 9.0);
    v.Fenster->SetValue(Window::TopProperty(), 9.0);
    EXPECT_EQ(v.F->Zaehlung().Lagen, 1);
    EXPECT_FALSE(v.Fenster->Verbindung()->Lage());
}

TEST(FensterVerbindung, OptionenKommenVomFensterelement) {
    HeadlessHost host;
    HeadlessSteuerung steuerung;
    auto fenster = std::make_shared<Window>();
    fenster->SetValue(Window::TitleProperty(), std::string("Anmeldung"));
    fenster->SetValue(FrameworkElement::WidthProperty(), 640.0);
    // Two options are phrased as negatives: style None turns OhneRahmen on, and ShowActivated
    // false turns OhneAktivierung on.
    fenster->SetValue(Window::WindowStyleProperty(), WindowStyle::None);
    fenster->SetValue(Window::ShowActivatedProperty(), false);
    fenster->SetValue(Window::ShowInTaskbarProperty(), false);
    fenster->SetValue(Window::TopmostProperty(), true);
    fenster->Show(host);
    const auto& f = *steuerung.Letztes();
    // The unset height is the window's default, not the host's.
    EXPECT_EQ(f.Optionen(), (FensterOptionen{.Titel = "Anmeldung", .Breite = 640, .Hoehe = 600, .ImTaskleiste = false,
                                             .UeberAllen = true, .OhneRahmen = true, .OhneAktivierung = true}));
    EXPECT_EQ(f.Groesse(), (Size{640, 600}));
    EXPECT_EQ(f.Titel(), "Anmeldung");
    EXPECT_TRUE(f.Gezeigt());
}

TEST(FensterVerbindung, SchliessenLaeuftInDieserReihenfolge) {
    Verbunden v;
    std::vector<std::string> folge;
    auto& bindung = v.Fenster->Verbindung()->Bindung();
    // Fetched while the window is open, because the connection is gone after closing and the
    // Closed handler still needs the root.
    auto wurzel = bindung.Wurzel();
    // Captured by reference, like folge, so one handler can first refuse and later allow the
    // closing. The window has to be closed before these locals end.
    bool abbrechen = true;
    v.Fenster->Closing.Hinzu(
        MacheRueckruf<void(Window&, CancelEventArgs&)>([&](Window&, CancelEventArgs& e) { e.Cancel = abbrechen; }));
    // When the element hears of it, the binding has cleaned up and let go of the window's events.
    v.Fenster->Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([&](Window&, const EventArgs&) {
        // Notes how many handlers remain on the host window's change event and whether the root
        // still holds content; 0 and none prove the cleanup came first.
        folge.push_back("Closed " + std::to_string(v.F->Geaendert.Stand()->size()) +
                        (wurzel->Inhalt() ? " mit Inhalt" : " ohne Inhalt"));
    }));
    // The refused attempt still raises SchliessenAngefragt, so the list below has two requests but
    // one Geschlossen.
    EXPECT_FALSE(v.F->FrageSchliessen());
    EXPECT_FALSE(v.Fenster->IstGeschlossen());
    abbrechen = false;
    EXPECT_TRUE(v.F->FrageSchliessen());
    EXPECT_EQ(folge, (std::vector<std::string>{"Closed 0 ohne Inhalt"}));
    EXPECT_EQ(v.Ereignisse, (std::vector<std::string>{"SchliessenAngefragt", "SchliessenAngefragt", "Geschlossen"}));
    EXPECT_TRUE(v.Fenster->IstGeschlossen());
    EXPECT_EQ(v.Fenster->Verbindung(), nullptr);
    EXPECT_EQ(v.Fenster->VisualParent(), nullptr);
    EXPECT_TRUE(v.Host.OffeneFenster().empty());
    // Closing is final: the same element cannot be shown again, even on a host that is still
    // running.
    EXPECT_THROW(v.Fenster->Show(v.Host), plattform::UngueltigeOperation);
}

}  // namespace
}  // namespace orvane::ui
