#include <gtest/gtest.h>

#include <limits>

#include "tests/attrappen/ui/Testfenster.h"
#include "ui/fenster/FensterOptionen.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/fenster/Fensterbindung.h"
#include "ui/fenster/Fenstereinzuege.h"
#include "ui/fenster/Tastaturplan.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

namespace orvane::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(FensterOptionen, BegrenzteGroesse) {
    struct Fall {
        double B, H, EB, EH;
    };
    for (const Fall& f : {Fall{NaN, 0.5, 800, 1}, Fall{250000, -3, 100000, 1}, Fall{INFINITY, 600.5, 800, 600.5},
                          Fall{0, 0, 1, 1}})
        EXPECT_EQ((FensterOptionen{.Breite = f.B, .Hoehe = f.H}.BegrenzteGroesse()), (Size{f.EB, f.EH})) << f.B;
    EXPECT_EQ(FensterOptionen{}.BegrenzteGroesse(), (Size{1, 1}));
    EXPECT_EQ((FensterOptionen{.Breite = NaN}), (FensterOptionen{.Breite = NaN}));
    EXPECT_EQ(plattform::Gedruckt(FensterOptionen{.Titel = "T"}),
              "FensterOptionen { Titel = T, Breite = 0, Hoehe = 0, ImTaskleiste = True, UeberAllen = False, "
              "OhneRahmen = False, OhneAktivierung = False, BegrenzteGroesse = Size { Width = 1, Height = 1 } }");
}

TEST(Fenstereinzuege, LinksUndObenGewinnen) {
    EXPECT_EQ(Fenstereinzuege::Begrenze(Thickness{300, 0, 300, 0}, 400, 300), (Thickness{300, 0, 100, 0}));
    EXPECT_EQ(Fenstereinzuege::Begrenze(Thickness{-5, NaN, 50, 500}, 400, 300), (Thickness{0, 0, 50, 300}));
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
    EXPECT_EQ(plan.Melde(text), 0);
    EXPECT_EQ(plan.Melde(kennwort), 2);
    EXPECT_EQ(plan.Melde(TexteingabeZustand{}), 0);
    EXPECT_TRUE(plan.VerbergenOffen());
    EXPECT_EQ(plan.Melde(kennwort), 2);
    EXPECT_FALSE(plan.VerbergenOffen());
    EXPECT_FALSE(Tastaturplan::WillTastatur(TexteingabeZustand{.Aktiv = true, .Tastatur = Tastaturart::Keine}));
}

struct Verbunden {
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<test::Testfenster> Fenster = std::make_shared<test::Testfenster>();
    HeadlessFenster* F = nullptr;
    Verbunden() {
        Fenster->Show(Host);
        F = Steuerung.Letztes().get();
    }
};

TEST(FensterVerbindung, UebersetztAenderungenInDieSechsEreignisse) {
    Verbunden v;
    v.Fenster->Titel = "x";
    v.F->SetzeZustand(2);
    v.F->Aktiviere();
    v.Steuerung.Aenderung(*v.F, FensterAenderungsArt::Deaktiviert);
    v.F->SetzeLage(5, 6);
    v.Steuerung.Aenderung(*v.F, FensterAenderungsArt::Verborgen);
    v.F->SetzeGroesse(300, 200);
    EXPECT_EQ(v.Fenster->Ereignisse, (std::vector<std::string>{"Zustand 2", "Groesse 800x600", "Aktiv", "Inaktiv",
                                                               "Lage 5,6", "Groesse 300x200"}));
    // A window that forgets its position reports none and is not moved.
    v.Steuerung.SetzeLageBekannt(*v.F, false);
    v.Fenster->Verbindung->SetzeLage(9, 9);
    EXPECT_EQ(v.F->Zaehlung().Lagen, 1);
    EXPECT_FALSE(v.Fenster->Verbindung->Lage());
}

TEST(FensterVerbindung, OptionenKommenVomFensterelement) {
    HeadlessHost host;
    HeadlessSteuerung steuerung;
    auto fenster = std::make_shared<test::Testfenster>();
    fenster->Titel = "Anmeldung";
    fenster->Wunsch = Size{640, NaN};
    fenster->Rahmenlos = true;
    fenster->Aktivieren = false;
    fenster->Taskleiste = false;
    fenster->Show(host);
    const auto& f = *steuerung.Letztes();
    EXPECT_EQ(f.Optionen(), (FensterOptionen{.Titel = "Anmeldung", .Breite = 640, .Hoehe = NaN, .ImTaskleiste = false,
                                             .OhneRahmen = true, .OhneAktivierung = true}));
    EXPECT_EQ(f.Groesse(), (Size{640, 600}));
    EXPECT_EQ(f.Titel(), "Anmeldung");
    EXPECT_TRUE(f.Gezeigt());
}

TEST(FensterVerbindung, SchliessenLaeuftInDieserReihenfolge) {
    Verbunden v;
    std::vector<std::string> folge;
    auto& bindung = v.Fenster->Verbindung->Bindung();
    auto wurzel = bindung.Wurzel();
    // When the element hears of it, the binding has cleaned up and let go of the window's events.
    v.Fenster->Verbindung->Geschlossen.Hinzu(MacheRueckruf<void()>([&] {
        folge.push_back("Verbindung " + std::to_string(v.F->Geaendert.Stand()->size()) +
                        (wurzel->Inhalt() ? " mit Inhalt" : " ohne Inhalt"));
    }));
    v.Fenster->AbbrechenBeimSchliessen = true;
    EXPECT_FALSE(v.F->FrageSchliessen());
    v.Fenster->AbbrechenBeimSchliessen = false;
    EXPECT_TRUE(v.F->FrageSchliessen());
    EXPECT_EQ(folge, (std::vector<std::string>{"Verbindung 0 ohne Inhalt"}));
    EXPECT_EQ(v.Fenster->Ereignisse,
              (std::vector<std::string>{"SchliessenAngefragt", "SchliessenAngefragt", "Geschlossen"}));
    EXPECT_EQ(v.Fenster->VisualParent(), nullptr);
    EXPECT_TRUE(v.Host.OffeneFenster().empty());
    EXPECT_THROW(v.Fenster->Show(v.Host), plattform::UngueltigeOperation);
}

}  // namespace
}  // namespace orvane::ui
