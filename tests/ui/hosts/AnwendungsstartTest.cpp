/*
 * Covers the start of an application: choosing a host from a platform number and an optional text,
 * starting it through OrvaneApp, and calling callback lists whose entries throw. The connection
 * OrvaneApp makes outlives the call to Starte, so the tests that start a host finish with Beende
 * and leave nothing connected for the next one. Failures are mostly compared by their exact
 * message.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "plattform/Fehler.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/Window.h"
#include "ui/hosts/Ausnahmefalle.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneAnwendung.h"
#include "ui/hosts/OrvaneApp.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

TEST(Hostwahl, WaehltNachPlattformUndVariable) {
    struct Fall {
        std::uint8_t Plattform;
        std::optional<std::string> Wert;
        Hostwahl Erwartet;
    };
    // Trimmed, this would read as headless, yet at this length it is ignored and platform 3 still
    // gets its Linux host.
    const std::string lang = "headless" + std::string(25, ' ');  // 33 characters
    // A recognised text wins over the platform, whatever its case or surrounding blanks, and works
    // even for platform 0, which has no host of its own. An unknown text such as "fenster" does
    // not help platform 4, and the result stays empty.
    const Fall faelle[] = {
        {1, std::nullopt, {true, HostArt::Windows}},
        {3, std::nullopt, {true, HostArt::Linux}},
        {7, "", {true, HostArt::Browser}},
        {1, " HeadLess ", {true, HostArt::Headless}},
        {0, "headless", {true, HostArt::Headless}},
        {3, lang, {true, HostArt::Linux}},
        {0, std::nullopt, {}},
        {4, "fenster", {}},
        {8, std::nullopt, {}},
    };
    // The cast to int matters in the message, since a uint8_t would be streamed as a character.
    for (const auto& f : faelle)
        EXPECT_EQ(Hostwahl::Waehle(f.Plattform, f.Wert), f.Erwartet) << int(f.Plattform) << " " << f.Wert.value_or("null");
    ASSERT_EQ(plattform::Text::Laenge(lang), 33u);
}

// Creates its window up front so that a test can still inspect it after the run, and notes whether
// a dispatcher already existed when the window was asked for.
class Anwendung1 : public OrvaneAnwendung {
public:
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    int Erzeugt = 0;
    bool DispatcherDa = false;
    std::shared_ptr<IFenster> ErzeugeHauptfenster() override {
        ++Erzeugt;
        DispatcherDa = Dispatcher::Aktuell() != nullptr;
        return Fenster;
    }
};

// Gives an empty text when nothing was thrown, so a missing exception shows up as a mismatch with
// the expected message.
std::string Meldung(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(OrvaneApp, HeadlessZeigtDasHauptfensterImLaufUndGibtNullZurueck) {
    HeadlessSteuerung steuerung;
    auto app = std::make_shared<Anwendung1>();
    EXPECT_EQ(OrvaneApp::Starte(app, Hostwahl{true, HostArt::Headless}), 0);
    EXPECT_EQ(app->Erzeugt, 1);
    EXPECT_TRUE(app->DispatcherDa);
    ASSERT_EQ(steuerung.Fenster().size(), 1u);
    // The host's end closed the window it still held.
    EXPECT_TRUE(steuerung.Letztes()->Gezeigt());
    EXPECT_TRUE(app->Fenster->IstGeschlossen());
    EXPECT_EQ(OrvaneApp::Art(), HostArt::Headless);
    // The end of the run does not disconnect; only Beende does.
    EXPECT_TRUE(OrvaneApp::Verbunden());
    OrvaneApp::Beende();
    EXPECT_FALSE(OrvaneApp::Verbunden());
}

TEST(OrvaneApp, AbgelehnteHostsMeldenIhrenGrund) {
    auto app = std::make_shared<Anwendung1>();
    try {
        OrvaneApp::Starte(nullptr, Hostwahl{true, HostArt::Headless});
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "anwendung");
    }
    EXPECT_EQ(Meldung([&] { OrvaneApp::Starte(app, Hostwahl::Waehle(0, std::nullopt)); }),
              "Orvane.UI kennt diese Plattform nicht; mit ORVANE_UI_HOST=headless läuft die Anwendung ohne Fenster.");
    // An unknown platform is refused before anything is connected. The Windows start below fails
    // later and stays connected, which is why this test needs Beende at its end.
    EXPECT_FALSE(OrvaneApp::Verbunden());
    // The Windows host is on, but without the system's libraries it cannot start.
    EXPECT_EQ(Meldung([&] { OrvaneApp::Starte(app, Hostwahl::Waehle(1, std::nullopt)); }),
              "user32.dll ist nicht im Systemordner.");
    EXPECT_TRUE(OrvaneApp::Verbunden());
    EXPECT_EQ(Meldung([&] { OrvaneApp::Starte(app, Hostwahl::Waehle(3, std::nullopt)); }),
              "Der Host Linux läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier abgeschaltet).");
    EXPECT_NE(Meldung([&] { OrvaneApp::Starte(app, Hostwahl::Waehle(5, std::nullopt)); }).find("Activity"),
              std::string::npos);
    // None of the refused starts got as far as asking the application for its window.
    EXPECT_EQ(app->Erzeugt, 0);
    OrvaneApp::Beende();
}

TEST(Ausnahmefalle, RufeRuftAlleUndWirftDieErsteUnbehandelte) {
    for (bool behandeln : {false, true}) {
        test::Berichte berichte(behandeln);
        Ereignisliste<void(int)> liste;
        std::vector<int> gerufen;
        liste.Hinzu(MacheRueckruf<void(int)>([&](int w) {
            gerufen.push_back(1);
            throw std::runtime_error("erste " + std::to_string(w));
        }));
        liste.Hinzu(MacheRueckruf<void(int)>([&](int) {
            gerufen.push_back(2);
            throw std::runtime_error("zweite");
        }));
        liste.Hinzu(MacheRueckruf<void(int)>([&](int) { gerufen.push_back(3); }));
        // All three callbacks run and both errors are reported in either mode. Handling decides
        // only whether the first error, "erste 7", is thrown on afterwards.
        EXPECT_EQ(Meldung([&] { Ausnahmefalle::Rufe(liste, 7); }), behandeln ? "" : "erste 7");
        EXPECT_EQ(gerufen, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"erste 7", "zweite"}));
    }
    Ereignisliste<void(int)> leer;
    Ausnahmefalle::Rufe(leer, 1);
}

}  // namespace
}  // namespace orvane::ui
