/*
 * Checks the setup window and what stands behind it: the page it chooses after loading, its
 * question box, its timer, the probe of the local helper and the lines of the step list. Window
 * tests build an Einrichtungsbuehne, prepare files where needed, call Starte, and then let Bis or
 * WarteAuf run the dispatcher, on which the queued load continues. The probe tests need no window:
 * they pass an Orte that points at a temporary folder and set the port through steuerhof.json.
 * Tests that want a second account or the default port adapt or skip when it is not to be had.
 */
#include "einrichtung/Hauptfenster.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "einrichtung/AnmeldeSeite.h"
#include "einrichtung/App.h"
#include "einrichtung/Bausteine.h"
#include "einrichtung/FehlerSeite.h"
#include "einrichtung/Orte.h"
#include "einrichtung/OrvaneKennung.h"
#include "einrichtung/Rechte.h"
#include "einrichtung/SchrittListe.h"
#include "einrichtung/StandSeite.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Prozess.h"
#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/einrichtung/Einrichtungsbuehne.h"
#include "ui/controls/MessageBox.h"
#include "ui/kern/Anwendungskennung.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::TempOrdner;
using test::Einrichtungsbuehne;
using test::MitText;
using test::Texte;

// Asks Orte::Aktuell() for the place at the moment of the call and replaces the file there. Call
// it before the dispatcher runs the window's first load, as the page is chosen from this file.
void SchreibeEinstellungen(const std::string& json) {
    const fs::path datei = Orte::Aktuell().Datei();
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << json;
}

TEST(HauptfensterTest, StartZeigtLadenUndDannDieAnmeldung) {
    Einrichtungsbuehne b;
    b.Starte({"orvane-steuerhof-einrichtung", "--steuerhof", b.Rechner.Dienst.Adresse()});
    ASSERT_TRUE(b.Fenster);
    EXPECT_EQ(b.Fenster->Title(), "Steuerhof-Einrichtung");
    EXPECT_EQ(b.Fenster->Width(), 640);
    EXPECT_EQ(b.Fenster->Height(), 720);
    EXPECT_EQ(b.TexteBeimZeigen, std::vector<std::string>{"Lade …"}) << "nothing is loaded before the window shows";
    auto* margin = dynamic_cast<ui::TextBlock*>(b.SeiteBeimZeigen.get());
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->Margin(), (ui::Thickness{20, 20, 20, 20}));
    EXPECT_EQ(b.Fenster->StartAdresse, "http://127.0.0.1:" + std::to_string(b.Rechner.Dienst.Port()));

    // Until here Seite held the plain text block; the load that WarteAuf lets the dispatcher run
    // puts the sign-in page in its place.
    ASSERT_NE(b.WarteAuf<AnmeldeSeite>(), nullptr);
    EXPECT_EQ(b.Fenster->Inhalt->Content(), b.Fenster->Seite);
    EXPECT_FALSE(b.Fenster->GefundeneEinladung);
    EXPECT_FALSE(b.Fenster->EinladungsPfad);
}

// The settings name a port of their own, so the default port may belong to anyone: on a shared
// computer another account's helper holds it. The second account holds it here while the test
// runs, when it is free and such an account can act.
TEST(HauptfensterTest, EingerichteterRechnerZeigtDenStand) {
    Einrichtungsbuehne b;
    std::optional<attrappen::FremderLauscher> fremd;
    // The foreign listener is set up just when nobody holds the port yet; otherwise the test runs
    // without it, as the expected page is the same.
    if (attrappen::ZweitesKonto::Hindernis().empty() && !plattform::Verbindungskonto::Lauscher(App::HelferPort))
        fremd.emplace(static_cast<std::uint16_t>(App::HelferPort));
    // With these members the state counts as set up. The port was free when asked for, so no
    // helper is expected to answer on it.
    SchreibeEinstellungen(R"({"dienst":")" + b.Rechner.Dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1","port":)" +
                          std::to_string(attrappen::FreierPort()) + "}");
    b.Starte();
    auto* stand = b.WarteAuf<StandSeite>();
    ASSERT_NE(stand, nullptr) << (fremd && fremd->Port() ? "with the default port held by another account" : "");
    EXPECT_TRUE(stand->Zustand.Eingerichtet);
    EXPECT_EQ(stand->Zustand.Rechner, "pc1");
}

TEST(HauptfensterTest, UnlesbarerStandZeigtDieFehlerseiteUndLaedtNeu) {
    Einrichtungsbuehne b;
    // A folder where the settings file belongs cannot be read as one.
    const fs::path datei = Orte::Aktuell().Datei();
    fs::create_directories(datei);
    b.Starte();
    auto* fehler = b.WarteAuf<FehlerSeite>();
    ASSERT_NE(fehler, nullptr);
    // Two texts and not three: Besuche steps into content that is an element, but the button's
    // caption is text content, so MitText finds it below while Texte does not list it.
    const auto texte = Texte(fehler);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0], "Der Stand liess sich nicht lesen");
    EXPECT_TRUE(texte[1].starts_with("✗ ")) << texte[1];
    EXPECT_NE(texte[1].find(datei.string()), std::string::npos) << "the exception's message: " << texte[1];

    auto* erneut = MitText(fehler, "Erneut versuchen");
    ASSERT_NE(erneut, nullptr);
    EXPECT_EQ(erneut->HorizontalAlignment(), ui::HorizontalAlignment::Left);
    // remove succeeds because the folder is empty. With nothing at the path, the reload finds a
    // computer that is not set up and shows the sign-in page. That replaces the error page, so
    // fehler and erneut must not be used after the click.
    fs::remove(datei);
    erneut->OnClick();
    EXPECT_NE(b.WarteAuf<AnmeldeSeite>(), nullptr);
}

TEST(HauptfensterTest, EinladungNebenDemProgrammWirdGefunden) {
    Einrichtungsbuehne b;
    fs::create_directories(b.Rechner.Paket());
    const auto datei = b.Rechner.Paket() / "einladung.json";
    std::ofstream(datei) << R"({"dienst":")" + b.Rechner.Dienst.Adresse() + R"(","code":"abc"})";
    b.Starte();
    // Checked before this test waits for a page, so the invitation has to be found by the time
    // Starte returns and not by the queued load.
    ASSERT_TRUE(b.Fenster->GefundeneEinladung);
    EXPECT_EQ(b.Fenster->GefundeneEinladung->Code, "abc");
    EXPECT_EQ(b.Fenster->EinladungsPfad, fs::absolute(datei).lexically_normal().string());
    EXPECT_NE(b.WarteAuf<AnmeldeSeite>(), nullptr);
}

// The visual below `v` that is a button labelled `text`.
ui::Button* Knopf(ui::Visual* v, const std::string& text) {
    // Searches depth first through the visual children, where Besuche follows panels and content;
    // the first match wins. v must not be null, since its children are counted after the cast.
    if (auto* k = dynamic_cast<ui::Button*>(v); k && k->Content().AlsText() && *k->Content().AlsText() == text) return k;
    for (int i = 0; i < v->VisualChildrenCount(); ++i)
        if (auto* k = Knopf(v->GetVisualChild(i), text)) return k;
    return nullptr;
}

TEST(HauptfensterTest, BestaetigungFragtMitJaUndNein) {
    Einrichtungsbuehne b;
    b.Starte();
    b.WarteAuf<AnmeldeSeite>();
    for (const auto& [knopf, erwartet] : {std::pair{"Ja", true}, std::pair{"Nein", false}}) {
        // Empty until the callback runs, so that a missing answer differs from Nein, which is
        // false.
        std::optional<bool> antwort;
        b.Fenster->Bestaetigung("Steuerhof von diesem PC entfernen?").Dann([&](const ui::Erwartung<bool>& e) {
            antwort = e.Wert();
        });
        auto meldung = ui::MessageBox::Oberster(b.Fenster);
        // If the topmost window were still the main window, no box would have opened and the
        // search below would look in the wrong tree.
        ASSERT_NE(meldung, b.Fenster);
        EXPECT_EQ(meldung->Title(), "Steuerhof-Einrichtung");
        b.Steuerung.Takte(*b.Steuerung.Letztes(), 16);
        auto* k = Knopf(meldung.get(), knopf);
        ASSERT_NE(k, nullptr) << knopf;
        k->OnClick();
        // The answer may arrive after the click, through the dispatcher. Waiting inside the loop
        // matters because the callback writes to this round's own antwort.
        ASSERT_TRUE(b.Bis([&] { return antwort.has_value(); }));
        EXPECT_EQ(antwort, erwartet) << knopf;
    }
}

TEST(HauptfensterTest, WarteEndetNachDerZeitAufDemUiFaden) {
    // There is no stage here to supply a dispatcher. One is made just when the thread has none,
    // and disposed of at the end in that case alone, so a dispatcher that belongs to somebody else
    // keeps working.
    auto dispatcher = ui::Dispatcher::Aktuell() ? nullptr : ui::Dispatcher::Erzeuge();
    bool fertig = false;
    // Taken before Warte, so the span measured below cannot come out shorter than the wait itself.
    const auto start = std::chrono::steady_clock::now();
    Hauptfenster::Warte(50ms).Dann([&](const Hauptfenster::Fertig&) { fertig = true; });
    // One pass directly after the call must leave fertig false: the wait neither completes at once
    // nor holds up the dispatcher until it is over.
    ui::Dispatcher::Aktuell()->Abarbeiten();
    EXPECT_FALSE(fertig);
    EXPECT_TRUE(Einrichtungsbuehne::Bis([&] { return fertig; }, 2s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    if (dispatcher) dispatcher->Dispose();
}

TEST(HauptfensterTest, FehlerseiteVerlangtEinFenster) {
    try {
        // The constructor must refuse null and name the parameter, rather than fail later at the
        // first use of the window.
        FehlerSeite seite(nullptr, "x");
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "fenster");
    }
}

// A port that takes connections and never answers them.
struct StummerPort {
    // Initialised before the constructor's body, which needs it, and closed in the destructor, so
    // the object must outlive the probes that use its port.
    int Datei = ::socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t Port = 0;
    StummerPort() {
        // sin_port stays 0 from the braces, so bind picks a free port and getsockname reads back
        // which one. The kernel completes connections from the listen queue by itself; nobody
        // calls accept, so a client is connected and then waits in vain.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof(a);
        ::bind(Datei, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(Datei, 8);
        ::getsockname(Datei, reinterpret_cast<sockaddr*>(&a), &laenge);
        // The address holds the port in network byte order; without the conversion 8080 would read
        // as 36895 on a little-endian machine.
        Port = ntohs(a.sin_port);
    }
    ~StummerPort() { ::close(Datei); }
};

TEST(HauptfensterTest, ProbeDesHelfers) {
    attrappen::TempOrdner t;
    Orte orte{.Einstellungen = t.Pfad().string()};
    // The probe takes its port from the file at each call, so rewriting the file is enough to
    // point it at another listener.
    const auto einstellungen = [&](int port) {
        t.Schreibe("steuerhof.json",
                   R"({"dienst":"https://s.example","schluessel":"k","port":)" + std::to_string(port) + "}");
    };
    EXPECT_EQ(App::HelferPortVon(orte), 47811) << "no file";
    // Settings that do not parse, or whose service address is not accepted, lose their port too:
    // the third text says 1, and the answer is still 47811.
    for (const char* kaputt : {"", "{", R"({"dienst":"ftp://x","schluessel":"k","port":1})"}) {
        t.Schreibe("steuerhof.json", kaputt);
        EXPECT_EQ(App::HelferPortVon(orte), 47811) << kaputt;
    }

    plattform::HttpDienst helfer;
    // Atomic because the service's handler reads it on another thread while this one changes it
    // between the probes.
    std::atomic<int> status{200};
    helfer.Route("GET", "/zustand", [&](const auto&) { return plattform::HttpDienstAntwort::Leer(status); });
    helfer.Starte();
    einstellungen(helfer.Port());
    EXPECT_EQ(App::HelferPortVon(orte), helfer.Port());
    EXPECT_TRUE(App::HelferAntwortetAsync(orte, {}));
    // An answer alone is not enough: with 503 the helper is reached, and the probe still says no.
    status = 503;
    EXPECT_FALSE(App::HelferAntwortetAsync(orte, {}));

    einstellungen(attrappen::FreierPort());
    EXPECT_FALSE(App::HelferAntwortetAsync(orte, {})) << "nobody listens";

    StummerPort stumm;
    einstellungen(stumm.Port);
    // The call blocks until the result is known. The lower bound shows that it waited about 2 s
    // for an answer and did not fail at once; the upper bound leaves room for a busy machine.
    const auto vorher = std::chrono::steady_clock::now();
    EXPECT_FALSE(App::HelferAntwortetAsync(orte, {}));
    const auto dauer = std::chrono::steady_clock::now() - vorher;
    EXPECT_GE(dauer, 1900ms);
    EXPECT_LT(dauer, 3500ms);

    // A stop during the wait makes the probe return false and not throw. It comes after 100 ms,
    // well inside the wait of about 2 s. The thread refers to halt and must be joined before
    // either goes away.
    std::stop_source halt;
    einstellungen(stumm.Port);
    std::thread abbrecher([&] {
        std::this_thread::sleep_for(100ms);
        halt.request_stop();
    });
    EXPECT_FALSE(App::HelferAntwortetAsync(orte, halt.get_token()));
    abbrecher.join();
}

TEST(HauptfensterTest, ProbeFragtKeinenPortEinesAnderenKontos) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner t;
    Orte orte{.Einstellungen = t.Pfad().string()};
    attrappen::FremderLauscher fremd;
    // Port 0 would mean that the second account's listener did not come up, and the probe would
    // then prove nothing.
    ASSERT_NE(fremd.Port(), 0);
    t.Schreibe("steuerhof.json",
               R"({"dienst":"https://s.example","schluessel":"k","port":)" + std::to_string(fremd.Port()) + "}");
    try {
        // The refusal is an exception and not false, so the caller can tell a foreign port from a
        // helper that is not running.
        App::HelferAntwortetAsync(orte, {});
        ADD_FAILURE() << "asked another account's port";
    } catch (const plattform::FremdesKonto& e) {
        EXPECT_EQ(std::string(e.what()), "Port " + std::to_string(fremd.Port()) + " gehört einem anderen Konto (uid " +
                                             std::to_string(attrappen::ZweitesKonto::Uid()) + ").");
    }
    // Ending the listener gives the count of bytes it received. Zero shows that the refusal came
    // before a request was sent.
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

// This one means the computer's default port: it runs only while nobody holds it.
TEST(HauptfensterTest, UnlesbareEinstellungenFragenDenStandardport) {
    const auto standard = std::to_string(App::HelferPort);
    // A listener already there would keep the test's own service from taking the port, so the test
    // skips and names the holder.
    if (const auto halter = plattform::Verbindungskonto::Lauscher(App::HelferPort)) {
        GTEST_SKIP() << "port " << standard << " is held by "
                     << (*halter == plattform::Verbindungskonto::Eigenes() ? "this account"
                                                                           : "another account (uid " + std::to_string(*halter) + ")");
    }
    plattform::HttpDienst helfer(App::HelferPort);
    helfer.Route("GET", "/zustand", [](const auto&) { return plattform::HttpDienstAntwort::Leer(200); });
    try {
        helfer.Starte();
    } catch (const plattform::EinAusgabeFehler& e) {
        // Taken since the look, or not to be had for another reason.
        GTEST_SKIP() << "port " << standard << " cannot be taken: " << e.what();
    }
    attrappen::TempOrdner t;
    // Text that does not parse leads to the default port. The true answer shows that the probe
    // really asks there, which HelferPortVon alone would not show.
    t.Schreibe("steuerhof.json", "{kaputt");
    EXPECT_TRUE(App::HelferAntwortetAsync(Orte{.Einstellungen = t.Pfad().string()}, {}));
}

TEST(HauptfensterTest, SchrittzeilenUndWoerter) {
    // A line is the mark, the name and, after a colon, the detail if there is one. The value 9 is
    // no named state and gets the mark of an error, so an unknown state does not pass for a
    // finished one.
    struct Fall {
        Schritt S;
        const char* Zeile;
    } faelle[] = {
        {{"Programme", SchrittStand::Erledigt, std::nullopt}, "✓ Programme"},
        {{"Programme", SchrittStand::Erledigt, ""}, "✓ Programme"},
        {{"Plugin", SchrittStand::NichtsZuTun, "schon da"}, "– Plugin: schon da"},
        {{"Helfer", SchrittStand::Offen, "wartet"}, "○ Helfer: wartet"},
        {{"Autostart", SchrittStand::Fehler, "kaputt"}, "✗ Autostart: kaputt"},
        {{"Fremd", static_cast<SchrittStand>(9), std::nullopt}, "✗ Fremd"},
    };
    for (const auto& f : faelle) EXPECT_EQ(SchrittListe::Zeile(f.S), f.Zeile);

    // The two word lists are not interchangeable: for Schreiben, Bausteine says lesen + schreiben
    // and Rechte says schreiben. Values they do not know, 0 here and 7 below, come out as steuern.
    EXPECT_EQ(Bausteine::Wort(modell::Recht::Lesen), "lesen");
    EXPECT_EQ(Bausteine::Wort(modell::Recht::Schreiben), "lesen + schreiben");
    EXPECT_EQ(Bausteine::Wort(modell::Recht::Steuern), "steuern");
    EXPECT_EQ(Bausteine::Wort(static_cast<modell::Recht>(0)), "steuern");
    EXPECT_EQ(Rechte::Wort(modell::Recht::Schreiben), "schreiben");
    EXPECT_EQ(Rechte::Wort(static_cast<modell::Recht>(7)), "steuern");
}

TEST(HauptfensterTest, SchrittlisteZeigtMeldungenAufDemUiFaden) {
    auto dispatcher = ui::Dispatcher::Aktuell() ? nullptr : ui::Dispatcher::Erzeuge();
    auto liste = std::make_shared<SchrittListe>();
    EXPECT_EQ(liste->Spacing(), 4);
    // The reporter may be called from another thread: the rows appear once the dispatcher runs on
    // this one.
    const auto melder = liste->Melder();
    std::thread fremd([&] {
        melder({"Eins", SchrittStand::Erledigt, std::nullopt});
        melder({"Zwei", SchrittStand::Fehler, "weg"});
    });
    // Joined before the check, so both messages are already reported. The list is empty because
    // the dispatcher has not run, not because the thread is slow.
    fremd.join();
    EXPECT_TRUE(Texte(liste.get()).empty()) << "nothing is touched off the UI thread";
    EXPECT_TRUE(Einrichtungsbuehne::Bis([&] { return Texte(liste.get()).size() == 2; }));
    EXPECT_EQ(Texte(liste.get()), (std::vector<std::string>{"✓ Eins", "✗ Zwei: weg"}));
    auto* zeile = dynamic_cast<ui::TextBlock*>(liste->Children().Item(1));
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->GetValue(ui::TextBlock::TextWrappingProperty()), ui::TextWrapping::Wrap);
    if (dispatcher) dispatcher->Dispose();
}

// The value belongs to the whole process, so another test may have set it before. The first value
// stays: a later attempt with another name returns false and changes nothing.
TEST(HauptfensterTest, KennungBleibtWennSchonGesetzt) {
    OrvaneKennung::Setze();
    EXPECT_EQ(ui::Anwendungskennung::Wert(), "org.orvane.steuerhof.einrichtung");
    EXPECT_FALSE(ui::Anwendungskennung::SetzeFallsLeer("org.andere"));
    OrvaneKennung::Setze();
    EXPECT_EQ(ui::Anwendungskennung::Wert(), "org.orvane.steuerhof.einrichtung");
}

// Starte is not called, so the window opens in the child process alone. Nobody closes it there:
// the headless host ends its loop by itself, and the code must then be 0. The limit of 30 s covers
// a child that hangs.
TEST(HauptfensterTest, ProgrammLaeuftOhneBildschirm) {
    Einrichtungsbuehne b;
    const auto e = plattform::Prozess::Laufe({.Programm = orvane::orte::EinrichtungProgramm,
                                              .Umgebung = {{"ORVANE_UI_HOST", "headless"}},
                                              .Zeitlimit = 30s});
    EXPECT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
}

}  // namespace
}  // namespace orvane::einrichtung
