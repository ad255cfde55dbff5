#include "ui/elemente/Fensterwurzel.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/IFenster.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/SichererBereich.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/ZiehVorgang.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Feld;
using test::Kasten;

// A window of the given size: root over a content field, with its input manager.
struct Fenster {
    std::shared_ptr<Feld> Inhalt;
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    double Breite, Hoehe;
    Fenster(double b = 500, double h = 400)
        : Inhalt(std::make_shared<Feld>("I", Rect{0, 0, b, h})),
          Wurzel(std::make_shared<Fensterwurzel>(Inhalt)),
          Verwaltung(std::make_unique<EingabeVerwaltung>(Wurzel.get())),
          Breite(b),
          Hoehe(h) {}
    ~Fenster() { Verwaltung.reset(); }
    void Layout() { LayoutManager::Aktualisiere(Wurzel.get(), Breite, Hoehe); }
    std::shared_ptr<OverlayEintrag> Eintrag(UIElement* besitzer, Point ort = {}, bool abweisbar = true) {
        auto e = std::make_shared<OverlayEintrag>(besitzer);
        e->SetChild(std::make_shared<Kasten>(100, 20));
        e->SetzeOrt(ort);
        e->Abweisbar = abweisbar;
        return e;
    }
};

TEST(FensterwurzelTest, OffeneEintraegeErbenAuchSpaetereWerteIhresBesitzers) {
    Fenster f;
    auto& ebene = f.Wurzel->Ebene();
    const int kinder = f.Inhalt->VererbungsKinderAnzahl();
    auto e = f.Eintrag(f.Inhalt.get());
    ebene.Oeffne(e);
    EXPECT_EQ(f.Inhalt->VererbungsKinderAnzahl(), kinder + 1);
    EXPECT_EQ(f.Inhalt->VererbungsKind(kinder), e.get());
    EXPECT_THROW(f.Inhalt->VererbungsKind(kinder + 1), plattform::BereichsFehler);
    // A change on the owner after the entry opened reaches the entry and its content.
    f.Inhalt->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    EXPECT_EQ(e->FlowDirection(), FlowDirection::RightToLeft);
    EXPECT_EQ(static_cast<FrameworkElement*>(e->Child().get())->FlowDirection(), FlowDirection::RightToLeft);
    ebene.Schliesse(e.get());
    EXPECT_EQ(f.Inhalt->VererbungsKinderAnzahl(), kinder);
    f.Inhalt->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::LeftToRight);
    EXPECT_EQ(e->FlowDirection(), FlowDirection::LeftToRight);  // its own default again, no longer inherited
}

TEST(FensterwurzelTest, OeffnenUndSeineGrenzen) {
    Fenster f;
    auto& ebene = f.Wurzel->Ebene();
    EXPECT_EQ(OverlayEbene::Von(f.Inhalt.get()), &ebene);
    EXPECT_EQ(AutomationBeobachtung::Wurzel(f.Inhalt.get()), f.Wurzel.get());
    std::vector<std::shared_ptr<OverlayEintrag>> offen;
    for (int i = 0; i < 256; ++i) {
        offen.push_back(f.Eintrag(f.Inhalt.get()));
        ebene.Oeffne(offen.back());
    }
    auto mehr = f.Eintrag(f.Inhalt.get());
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { ebene.Oeffne(mehr); }),
              "Mehr als 256 Overlays sind gleichzeitig offen.");
    ebene.Schliesse(offen.back().get());
    ebene.Oeffne(mehr);
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { ebene.Oeffne(mehr); }), "Der Eintrag ist schon offen.");

    Fenster anderes;
    auto fremd = f.Eintrag(anderes.Inhalt.get());
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { ebene.Oeffne(fremd); }),
              "Der Besitzer hängt nicht in diesem Fenster.");
    EXPECT_THROW(ebene.Oeffne(nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(Fensterwurzel(nullptr), plattform::ArgumentFehler);
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { Fensterwurzel doppelt(f.Wurzel); }),
              "Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");
}

// An entry whose owner-lost hook tries to open another entry.
class Gieriger : public OverlayEintrag {
public:
    using OverlayEintrag::OverlayEintrag;
    std::shared_ptr<OverlayEintrag> Neu;
    void OnBesitzerVerloren() override {
        OverlayEintrag::OnBesitzerVerloren();
        Ebene0->Oeffne(Neu);
    }
    OverlayEbene* Ebene0 = nullptr;
};

TEST(FensterwurzelTest, SchliesseAlleVerarbeitetJedenUndWirftDenErstenFehler) {
    Fenster f;
    auto& ebene = f.Wurzel->Ebene();
    auto gierig = std::make_shared<Gieriger>(f.Inhalt.get());
    gierig->Ebene0 = &ebene;
    gierig->Neu = f.Eintrag(f.Inhalt.get());
    ebene.Oeffne(f.Eintrag(f.Inhalt.get()));
    ebene.Oeffne(gierig);
    ebene.Oeffne(f.Eintrag(f.Inhalt.get()));
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { ebene.SchliesseAlle(); }), "Die Ebene wird gerade geleert.");
    EXPECT_EQ(ebene.Anzahl(), 0);
    EXPECT_FALSE(ebene.WirdGeleert());
    ebene.Oeffne(gierig->Neu);  // open again once clearing is over
    EXPECT_EQ(ebene.Anzahl(), 1);
}

TEST(FensterwurzelTest, EscapeUndDruckAussenSchliessenNurDasObersteAbweisbare) {
    Fenster f;
    auto& ebene = f.Wurzel->Ebene();
    auto unten = f.Eintrag(f.Inhalt.get());
    auto fest = f.Eintrag(f.Inhalt.get(), {}, false);
    auto oben = f.Eintrag(f.Inhalt.get());
    ebene.Oeffne(unten);
    ebene.Oeffne(oben);
    ebene.Oeffne(fest);
    f.Layout();
    auto taste = [&](ModifierKeys m) {
        return f.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Escape, m, false, 0, 0));
    };
    taste(ModifierKeys::Control);
    EXPECT_EQ(ebene.Anzahl(), 3);
    taste(ModifierKeys::None);
    EXPECT_EQ(ebene.Anzahl(), 2);
    EXPECT_EQ(oben->VisualParent(), nullptr);
    EXPECT_EQ(fest->VisualParent(), &ebene);
    // A press outside every child lands on the topmost dismissable entry and closes it.
    f.Verwaltung->Verarbeite(test::Maus(EingabeArt::ZeigerGedrueckt, 300, 300, ZeigerTasten::Links, ZeigerTasten::Links));
    EXPECT_EQ(unten->VisualParent(), nullptr);
    EXPECT_EQ(fest->VisualParent(), &ebene);
}

TEST(FensterwurzelTest, PlatzierungKlemmtUndSpiegelt) {
    struct Fall {
        Point ort;
        double breite;
        bool rechtsNachLinks;
        double x;
    };
    for (const Fall& fall : {Fall{{-10, 5}, 100, false, 0}, Fall{{10, 5}, 100, true, 390},
                             Fall{{10, 5}, 900, false, 0}, Fall{{450, 5}, 100, false, 400}}) {
        Fenster f;
        if (fall.rechtsNachLinks)
            f.Wurzel->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
        auto e = f.Eintrag(f.Inhalt.get(), fall.ort);
        static_cast<Kasten*>(e->Child().get())->Wunsch = Groesse{fall.breite, 20};
        f.Wurzel->Ebene().Oeffne(e);
        f.Layout();
        EXPECT_EQ(e->Child()->Lage().X, fall.x) << fall.ort.X << " " << fall.breite;
        EXPECT_EQ(e->Child()->Lage().Width, fall.breite);  // a larger popup keeps its size at 0
    }
}

TEST(FensterwurzelTest, EntfernterBesitzerSchliesstSeineOverlays) {
    Fenster f;
    auto besitzer = f.Inhalt->Kind("B", Rect{0, 0, 50, 50});
    auto tief = besitzer->Kind("T", Rect{0, 0, 10, 10});
    auto e = f.Eintrag(tief.get());
    auto bleibt = f.Eintrag(f.Inhalt.get());
    f.Wurzel->Ebene().Oeffne(e);
    f.Wurzel->Ebene().Oeffne(bleibt);
    f.Inhalt->RemoveVisualChild(besitzer.get());
    EXPECT_EQ(e->VisualParent(), nullptr);
    EXPECT_EQ(bleibt->VisualParent(), &f.Wurzel->Ebene());
    f.Wurzel->LoeseInhalt();
    EXPECT_EQ(f.Wurzel->Ebene().Anzahl(), 0);
    EXPECT_EQ(f.Wurzel->Inhalt(), nullptr);
}

TEST(FensterwurzelTest, EinzuegeWerdenGesaeubertUndGeteilt) {
    Fenster f;
    f.Inhalt->Ort = Rect{};  // wants nothing, so it fills the slot it is given
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    f.Wurzel->SetzeEinzuege(nan, -5, 200'000, 20, 0, 0, 0, 0);
    EXPECT_EQ(f.Wurzel->Systemeinzuege(), (Thickness{0, 0, 100'000, 20}));
    f.Wurzel->SetzeEinzuege(10, 30, 0, 20, 0, 0, 0, 0);
    f.Layout();
    EXPECT_EQ(f.Inhalt->Lage(), (Rect{10, 30, 490, 350}));
    EXPECT_EQ(f.Inhalt->GetValue(SichererBereich::EinzuegeProperty()), (Thickness{}));

    f.Inhalt->SetValue(SichererBereich::RandZuRandProperty(), true);  // the root splits again by itself
    f.Layout();
    EXPECT_EQ(f.Inhalt->Lage(), (Rect{0, 0, 500, 400}));
    EXPECT_EQ(f.Inhalt->GetValue(SichererBereich::EinzuegeProperty()), (Thickness{10, 30, 0, 20}));
}

TEST(FensterwurzelTest, TastaturVerschiebtBisDasFokusfeldSichtbarIst) {
    struct Fall {
        double feldOben;
        double systemUnten;
        double versatz;
    };
    // Bottom 640 + 8 against 800 − 300 visible: 148; the second is capped at 300 − 50.
    for (const Fall& fall : {Fall{600, 0, 148}, Fall{760, 50, 250}}) {
        Fenster f(500, 800);
        f.Inhalt->SetValue(SichererBereich::TastaturAnpassungProperty(), TastaturAnpassung::Verschieben);
        auto feld = f.Inhalt->Kind("F", Rect{0, fall.feldOben, 200, 40});
        feld->SetValue(UIElement::FocusableProperty(), true);
        f.Layout();
        ASSERT_TRUE(f.Verwaltung->Fokussiere(feld.get()));
        f.Verwaltung->SetzeTexteingabe(
            TexteingabeZustand{.Aktiv = true, .Caret = Rect{10, fall.feldOben + 5, 2, 30}});
        f.Wurzel->SetzeEinzuege(0, 0, 0, fall.systemUnten, 0, 0, 0, 300);
        f.Layout();
        EXPECT_EQ(f.Wurzel->Tastaturversatz(), fall.versatz);
        EXPECT_EQ(f.Inhalt->Lage().Y, -fall.versatz);
    }
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

TEST(FensterwurzelTest, ZiehbildLebtInDerOverlayEbene) {
    Fenster f;
    auto quelle = f.Inhalt->Kind("Q", Rect{0, 0, 50, 50});
    auto bild = std::make_shared<Kasten>(30, 10);
    f.Layout();
    f.Verwaltung->Verarbeite(test::Maus(EingabeArt::ZeigerGedrueckt, 20, 20, ZeigerTasten::Links, ZeigerTasten::Links));
    auto zug = DragDrop::DoDragDrop(quelle.get(), std::make_shared<DataObject>(), DragDropEffects::Copy, bild.get());
    ASSERT_TRUE(zug);
    ASSERT_TRUE(zug->Abbild());
    EXPECT_EQ(zug->Abbild()->Ebene(), &f.Wurzel->Ebene());
    EXPECT_EQ(zug->Abbild()->Child(), bild);
    EXPECT_EQ(zug->Abbild()->Opacity(), 0.7);
    EXPECT_FALSE(bild->IsHitTestVisible());
    zug->Bewege(ModifierKeys::None, 100, 120);
    EXPECT_EQ(zug->Abbild()->Ort(), (Point{102, 122}));
    auto abbild = zug->Abbild();
    zug->Abbrechen();
    EXPECT_EQ(abbild->Ebene(), nullptr);
    EXPECT_EQ(f.Wurzel->Ebene().Anzahl(), 0);
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

class Folgend : public OverlayEintrag {
public:
    using OverlayEintrag::OverlayEintrag;
    bool FolgtSichtbarkeit() const override { return true; }
};

TEST(FensterwurzelTest, SichtbarkeitsfolgerWerdenNeuPlatziert) {
    Fenster f;
    auto besitzer = f.Inhalt->Kind("B", Rect{0, 0, 50, 50});
    f.Wurzel->Ebene().Oeffne(f.Eintrag(besitzer.get()));
    f.Layout();
    besitzer->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    EXPECT_TRUE(f.Wurzel->Ebene().IsArrangeValid());  // no entry follows visibility
    f.Wurzel->Ebene().Oeffne(std::make_shared<Folgend>(besitzer.get()));
    f.Layout();
    besitzer->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    EXPECT_FALSE(f.Wurzel->Ebene().IsArrangeValid());
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

// A window content that counts the root's calls.
class Fensterinhalt : public Feld, public IFenster {
public:
    Fensterinhalt() : Feld("W", Rect{}) {}
    std::vector<std::string> Rufe;
    void StandardTaste(KeyEventArgs& a) override {
        Rufe.emplace_back("Standard");
        a.Handled = true;
    }
    void SystemTaste(KeyEventArgs&) override { Rufe.emplace_back("System"); }
    void PasseAnFlaeche() override { Rufe.emplace_back("Flaeche"); }
    void Show(IOrvaneHost&) override { Rufe.emplace_back("Show"); }
};

TEST(FensterwurzelTest, FensterinhaltBekommtUnbehandelteTastenUndDieFlaeche) {
    auto inhalt = std::make_shared<Fensterinhalt>();
    auto wurzel = std::make_shared<Fensterwurzel>(inhalt);
    EingabeVerwaltung verwaltung(wurzel.get());
    wurzel->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
    verwaltung.Verarbeite(EingabeEreignis::Taste(true, Key::Enter, ModifierKeys::None, false, 0, 0));
    EXPECT_EQ(inhalt->Rufe, (std::vector<std::string>{"Flaeche", "Standard", "System"}));

    // The back request closes the topmost dismissable entry.
    wurzel->Ebene().Oeffne(std::make_shared<OverlayEintrag>(inhalt.get()));
    EingabeEreignis zurueck;
    zurueck.Art = EingabeArt::Zurueck;
    EXPECT_TRUE(verwaltung.Verarbeite(zurueck));
    EXPECT_EQ(wurzel->Ebene().Anzahl(), 0);
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

TEST(FensterwurzelTest, VerkleinernBringtDasFokusfeldImViewerInSicht) {
    auto viewer = std::make_shared<ScrollViewer>();
    auto liste = std::make_shared<Feld>("L", Rect{0, 0, 500, 2000});
    auto feld = liste->Kind("F", Rect{0, 600, 200, 40});
    feld->SetValue(UIElement::FocusableProperty(), true);
    viewer->SetContent(liste);
    auto wurzel = std::make_shared<Fensterwurzel>(viewer);
    EingabeVerwaltung verwaltung(wurzel.get());
    LayoutManager::Aktualisiere(wurzel.get(), 500, 800);
    ASSERT_TRUE(verwaltung.Fokussiere(feld.get()));
    verwaltung.SetzeTexteingabe(TexteingabeZustand{.Aktiv = true, .Caret = Rect{10, 605, 2, 30}});
    wurzel->SetzeEinzuege(0, 0, 0, 0, 0, 0, 0, 300);
    LayoutManager::Aktualisiere(wurzel.get(), 500, 800);
    EXPECT_EQ(viewer->Lage().Height, 500);  // the content shrinks above the keyboard
    EXPECT_EQ(viewer->Offset().Y, 148);     // the field's bottom + 8 at the viewport's bottom
}

}  // namespace
}  // namespace orvane::ui
