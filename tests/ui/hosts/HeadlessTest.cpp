/*
 * Drives headless windows from two sides: through the window's own methods, as an application
 * would, and through HeadlessSteuerung, which plays the system by running frames, answering folder
 * requests, ending drags and switching services off. The tests then read counters, recorded
 * requests and raised events. The host tests also check that process-wide state, the current
 * dispatcher and the tray service, is put back after Starte.
 */
#include <gtest/gtest.h>

#include <limits>

#include "plattform/Fehler.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/TrayIcon.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

struct Aufzeichnung {
    std::vector<FensterAenderungsArt> Arten;
    // The callback captures this, so a recorder must stay where it was built; a copy would still
    // write into the first one's Arten.
    Rueckruf<void(const FensterAenderung&)> H =
        MacheRueckruf<void(const FensterAenderung&)>([this](const FensterAenderung& a) { Arten.push_back(a.Art); });
};

TEST(HeadlessFenster, GroesseZustandUndLage) {
    Aufzeichnung a;
    HeadlessHost host;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{.Breite = 400, .Hoehe = 300});
    f->Geaendert.Hinzu(a.H);
    f->SetzeMindestgroesse(200, 100);
    // Both sides are below the minimum and are raised to it, giving 200x100.
    f->SetzeGroesse(10, 10);
    EXPECT_EQ(f->Groesse(), (Size{200, 100}));
    // The NaN width is replaced by 800, while the valid height of 150 stands.
    f->SetzeGroesse(std::numeric_limits<double>::quiet_NaN(), 150);
    EXPECT_EQ(f->Groesse(), (Size{800, 150}));
    f->SetzeZustand(2);
    f->SetzeZustand(2);
    f->SetzeZustand(4);
    f->SetzeLage(5, 5);
    f->SetzeLage(5, 5);
    // Counts calls, so the repeated position is included, while the event list below has a single
    // Lage.
    EXPECT_EQ(f->Zaehlung().Lagen, 2);
    using A = FensterAenderungsArt;
    // Setting the minimum size, repeating state 2 and going to state 4 add no entries.
    EXPECT_EQ(a.Arten, (std::vector<A>{A::Groesse, A::Groesse, A::Maximiert, A::Lage}));
    // Insets that the new size cuts differently are reported after the size.
    a.Arten.clear();
    // The bottom inset of 120 fits the height of 150 but not the later 100, so the resize changes
    // it as well.
    f->SetzeEinzuege(Thickness{0, 0, 0, 0}, Thickness{0, 0, 0, 120});
    f->SetzeGroesse(800, 100);
    EXPECT_EQ(a.Arten, (std::vector<A>{A::Einzuege, A::Groesse, A::Einzuege}));
}

TEST(HeadlessFenster, BildanfragenFallenZusammen) {
    int takte = 0;
    HeadlessHost host;
    HeadlessSteuerung st;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{});
    f->BildTakt.Hinzu(MacheRueckruf<void(std::int64_t)>([&](std::int64_t) { ++takte; }));
    for (int i = 0; i < 3; ++i) f->FordereBildAn();
    // Three requests before a frame collapse into one, although the counter below still shows 3.
    EXPECT_EQ(st.Takte(*f, 5), 1);
    EXPECT_EQ(takte, 1);
    EXPECT_EQ(f->Zaehlung().Bildanfragen, 3);
    f->Dispose();
    f->FordereBildAn();
    EXPECT_FALSE(st.Takt(*f, 6));
}

TEST(HeadlessFenster, DiensteUndSchalter) {
    HeadlessHost host;
    HeadlessSteuerung st;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{});
    EXPECT_TRUE(f->SchreibeText("a"));
    EXPECT_EQ(f->LeseText(), "a");
    st.SchalteZwischenablage(*f, false);
    EXPECT_FALSE(f->SchreibeText("b"));
    // Switching the clipboard off also hides the "a" stored earlier.
    EXPECT_EQ(f->LeseText(), std::nullopt);

    f->SetzeAbfangen(true);
    EXPECT_TRUE(f->SystemtastenAbgefangen());
    st.SchalteSystemtasten(*f, false);
    EXPECT_FALSE(f->SystemtastenAbgefangen());
    // The switch releases a running capture and also refuses a new one.
    f->SetzeAbfangen(true);
    EXPECT_FALSE(f->SystemtastenAbgefangen());

    std::stop_source abbruch;
    // The prepared answer serves one request. The first does not allow multiple folders and gets
    // just "a" out of two; the second finds no answer left and gets an empty list.
    st.BeantworteOrdner(*f, {"/a", "/b"});
    auto eins = f->WaehleOrdnerAsync(OrdnerOptionen{.Titel = std::string(300, 'x')}, abbruch.get_token());
    auto zwei = f->WaehleOrdnerAsync(OrdnerOptionen{.Mehrfach = true}, abbruch.get_token());
    ASSERT_EQ(eins.Wert()->size(), 1u);
    EXPECT_EQ((*eins.Wert())[0]->Name(), "a");
    EXPECT_TRUE(zwei.Wert()->empty());
    // The title of 300 characters is recorded cut to 256.
    EXPECT_EQ(f->Ordneranfragen()[0].Titel->size(), 256u);
    abbruch.request_stop();
    EXPECT_TRUE(f->WaehleOrdnerAsync(OrdnerOptionen{}, abbruch.get_token()).IstAbgebrochen());
    // The cancelled request was not recorded.
    EXPECT_EQ(f->Ordneranfragen().size(), 2u);

    auto daten = std::make_shared<DataObject>();
    auto ziehen = f->ZieheHinausAsync(daten, DragDropEffects::Copy);
    // The drag stays pending until the control object ends it with an effect.
    EXPECT_FALSE(ziehen.IstFertig());
    EXPECT_TRUE(st.BeendeZiehen(*f, DragDropEffects::Copy));
    EXPECT_EQ(ziehen.Wert(), DragDropEffects::Copy);
    st.SchalteZiehen(*f, false);
    try {
        // The refusal is thrown by the call itself, not delivered through the returned result.
        f->ZieheHinausAsync(daten, DragDropEffects::Copy);
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Das System kann das Ziehen nicht beginnen.");
    }
    EXPECT_THROW(f->SetzeCursor(nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(f->ZeigeBereiche(nullptr, 0, nullptr), plattform::ArgumentFehler);
}

TEST(HeadlessFenster, EinZiehenOffenBeimSchliessenEndetOhneEffekt) {
    HeadlessHost host;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{});
    auto ziehen = f->ZieheHinausAsync(std::make_shared<DataObject>(), DragDropEffects::Move);
    f->Dispose();
    ASSERT_TRUE(ziehen.IstFertig());
    // Closing completes the pending drag with None although Move was allowed, so a waiting caller
    // is not left hanging.
    EXPECT_EQ(ziehen.Wert(), DragDropEffects::None);
}

TEST(HeadlessFenster, TastaturplanSetztDieTastatureinzuege) {
    HeadlessHost host;
    HeadlessSteuerung st;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{});
    st.SetzeTastaturhoehe(*f, 250);
    f->SetzeEinzuege(Thickness{0, 24, 0, 0}, Thickness{});
    // The keyboard height set earlier takes effect once text input is active. It is reported apart
    // from the system insets, which keep their 24 at the top.
    f->SetzeTexteingabe(TexteingabeZustand{.Aktiv = true});
    EXPECT_EQ(f->Tastatureinzuege(), (Thickness{0, 0, 0, 250}));
    EXPECT_EQ(f->Systemeinzuege(), (Thickness{0, 24, 0, 0}));
    f->Dispose();
    EXPECT_FALSE(f->Plan().Gezeigt());
}

TEST(HeadlessHost, StarteArbeitetDieSchlangeAbUndStelltAllesWiederHer) {
    ASSERT_EQ(Dispatcher::Aktuell(), nullptr);
    // A service installed beforehand makes the restoring visible; with none set, a cleared service
    // would look the same.
    auto vorher = std::make_shared<HeadlessTaskleiste>();
    TrayIcon::SetzeDienst(vorher);
    HeadlessHost host;
    int posts = 0;
    host.Starte([&] {
        EXPECT_EQ(TrayIcon::Dienst(), host.Taskleiste());
        // Work that posts itself again every time it runs.
        auto d = Dispatcher::Aktuell();
        auto wieder = std::make_shared<std::function<void()>>();
        *wieder = [&posts, d, schwach = std::weak_ptr<std::function<void()>>(wieder)] {
            ++posts;
            // The function refers to itself weakly, since a strong reference would form a cycle
            // and leak. The posted work holds a strong one, which keeps the function alive until
            // it has run.
            if (auto w = schwach.lock()) d->Post(DispatcherPrioritaet::Normal, [w] { (*w)(); });
        };
        d->Post(DispatcherPrioritaet::Hintergrund, [wieder] { (*wieder)(); });
    });
    // One post runs per round, so the queue would not run dry; Starte stops after 1000 rounds.
    EXPECT_EQ(host.Runden(), 1000);
    EXPECT_EQ(posts, 1000);
    EXPECT_EQ(TrayIcon::Dienst(), vorher);
    EXPECT_EQ(Dispatcher::Aktuell(), nullptr);
    EXPECT_THROW(host.Starte(nullptr), plattform::ArgumentFehler);
    // A failing start callback leaves the same way.
    EXPECT_THROW(host.Starte([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(TrayIcon::Dienst(), vorher);
    EXPECT_EQ(Dispatcher::Aktuell(), nullptr);
    // The service is process-wide, so it is cleared for the tests that follow.
    TrayIcon::SetzeDienst(nullptr);
}

TEST(HeadlessHost, ZurueckUnbehandeltFragtZuSchliessen) {
    bool abbrechen = true;
    HeadlessHost host;
    auto f = host.ErzeugeHeadlessFenster(FensterOptionen{});
    // The flag is captured by reference, so changing it below changes the answer to the next close
    // request.
    f->SchliessenAngefragt.Hinzu(MacheRueckruf<void(SchliessenArgs&)>([&](SchliessenArgs& a) { a.Cancel = abbrechen; }));
    f->ZurueckUnbehandelt();
    EXPECT_FALSE(f->Geschlossen());
    abbrechen = false;
    f->ZurueckUnbehandelt();
    EXPECT_TRUE(f->Geschlossen());
    // The refused attempt is counted too.
    EXPECT_EQ(f->Zaehlung().Zurueck, 2);
    EXPECT_TRUE(host.OffeneFenster().empty());
}

}  // namespace
}  // namespace orvane::ui
