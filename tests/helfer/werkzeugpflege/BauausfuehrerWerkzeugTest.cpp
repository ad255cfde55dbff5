/*
 * Tests how Bauausfuehrer carries out tool orders and tool rounds. The signed catalogue from a
 * repository decides which tools exist, an order's input names the tool and version, the
 * Werkzeugpfleger does the work, and the outcome goes to the service as order reports and a tool
 * report. The tests read these recorded requests back, along with the lines collected in fehler.
 * Most of them create their repositories first, then call Mit for a configured executor and start
 * the order or round last.
 */
#include "helfer/werkzeugpflege/Werkzeugbedarf.h"
#include "modell/mcp/Katalogsignatur.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/helfer/TestUhr.h"
#include "tests/helfer/werkzeugpflege/WerkzeugpflegerFixtur.h"

namespace orvane::helfer {
namespace {

using namespace fixtur;
using Antwort = attrappen::DienstAttrappe::Antwort;

// Both tools use the way p, which Mit fills with a way working in a temporary folder. The
// signature covers exactly this text, so a test with another catalogue has to sign its own.
const std::string KatalogText =
    R"({"werkzeuge":[{"name":"node","anzeige":"Node","weg":"p","bedarf":".nvmrc"},)"
    R"({"name":"npmtool","anzeige":"T","weg":"p","bedarf":"package.json"}],)"
    R"("pruefungen":[{"name":"git-config","anzeige":"Git","befehl":{"alle":["check"]},"beheben":{"alle":["fix"]}}]})";

std::string Signatur(const std::string& text) {
    // Signs with the private key whose public half Mit sets, so the catalogue verifies there. The
    // newline belongs to the signature file only, not to the signed text.
    return modell::Katalogsignatur::Signiere(attrappen::Testdatei("krypto/produkt-pkcs8.pem"), text) + "\n";
}

class WerkzeugAuftragTest : public AusfuehrerTest {
protected:
    attrappen::TempOrdner werkzeuge;
    Laeufer laeufer;
    std::shared_ptr<Werkzeugpfleger> pfleger;

    void SetUp() override {
        // Defaults for each test: tool reports are accepted, the device query finds nothing, and
        // the command check succeeds with the output gut. A test can register more specific
        // answers afterwards.
        dienst.Antworte("PUT", "/api/werkzeuge/*", Antwort::Leer(204));
        dienst.Antworte("GET", "/api/geraete/*", Antwort::Leer(404));
        laeufer.Antworten["check"] = {0, "gut"};
    }

    // Equips the executor with a Werkzeugpfleger that works below werkzeuge and with the key that
    // fits Signatur. The tool settings passed in are replaced, so a test that needs more than
    // Modus has to set up its executor itself.
    Bauausfuehrer& Mit(kunde::HelferEinstellungen einstellungen, std::string_view modus = "benutzer") {
        einstellungen.Werkzeuge = kunde::WerkzeugEinstellung{.Modus = std::string(modus)};
        auto& a = Ausfuehrer(einstellungen);
        werkzeugwege::Werkzeugwege::Tabelle wege;
        wege["p"] = std::make_shared<OrdnerWegAttrappe>(werkzeuge / "p");
        pfleger = std::make_shared<Werkzeugpfleger>(
            laeufer.Funktion(), einstellungen, std::move(wege), ProgrammFinder{}, nullptr, nullptr,
            Werkzeugpfleger::RepoFinder{}, std::nullopt, nullptr, Werkzeugpfleger::Geraetefabrik{},
            std::make_shared<Aktivierung>(werkzeuge.Pfad(), false, Aktivierung::PfadLeser{},
                                          Aktivierung::PfadSchreiber{}, werkzeuge / "bin"));
        a.SetzeWerkzeugpfleger(pfleger);
        a.SetzeKatalogschluessel(
            std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-pkcs8.pub.b64"))));
        return a;
    }

    // Has to be registered before the order runs, since the executor fetches the input from the
    // service while carrying it out.
    void Eingabe(std::int64_t nr, const std::string& text) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe", Antwort::Text(text));
    }

    std::size_t Werkzeugmeldungen() const { return dienst.Anfragen("PUT", "/api/werkzeuge/pc1").size(); }
};

TEST_F(WerkzeugAuftragTest, InstallOrderReportsRunningDoneAndTheToolReport) {
    // The .nvmrc supplies the need that the tool report names later: 22 is asked for, installed
    // and active, hence the state Ok.
    repos.Anlegen({{"steuerhof-werkzeuge.json", KatalogText},
                   {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)},
                   {".nvmrc", "22\n"}});
    auto& a = Mit(Einstellungen());
    Eingabe(7, "node 22");
    a.AusfuehrenAsync(Auftrag(7, "werkzeug-installieren"), {});
    auto meldungen = Meldungen(7);
    // Two reports are expected: the start with 30 minutes, and the end, where Minuten has no
    // value.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "Installiere node 22 auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 30);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    EXPECT_EQ(meldungen[1].Minuten, std::nullopt);
    ASSERT_TRUE(meldungen[1].Protokoll);
    EXPECT_EQ(meldungen[1].Protokoll->rfind("P 22 installiert nach ", 0), 0u) << *meldungen[1].Protokoll;
    EXPECT_NE(meldungen[1].Protokoll->find('\n'), std::string::npos);  // the activation line
    auto berichte = dienst.Anfragen("PUT", "/api/werkzeuge/pc1");
    ASSERT_EQ(berichte.size(), 1u);
    auto json = plattform::Json::Lies(berichte[0].Inhalt);
    const auto& node = json["werkzeuge"][0];
    EXPECT_EQ(node["name"], "node");
    EXPECT_EQ(node["fassungen"][0]["fassung"], "22");
    EXPECT_EQ(node["fassungen"][0]["steuerhof"], true);
    EXPECT_EQ(node["fassungen"][0]["aktiv"], true);
    EXPECT_EQ(node["zustand"], "Ok");
    EXPECT_EQ(node["bedarf"][0], "22");
    EXPECT_EQ(json["pruefungen"][0]["text"], "gut");
}

TEST_F(WerkzeugAuftragTest, BadInputsFailWithTheirMessageAndStillReport) {
    repos.Anlegen({{"steuerhof-werkzeuge.json", KatalogText}, {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)}});
    auto& a = Mit(Einstellungen());
    struct Fall {
        const char* Vorschrift;
        std::optional<std::string> Eingabe;
        const char* Meldung;
    };
    std::int64_t nr = 20;
    // The cases separate form from content. A version left out, a third word or no input at all
    // breaks the form, and so does the capital letter in Git-config; "gibtsnicht 1.0" has the
    // right form and fails only at the catalogue.
    for (const auto& f : {Fall{"werkzeug-installieren", "node", "Die Eingabe des Auftrags fehlt oder ist ungültig (<werkzeug> <fassung>)."},
                          Fall{"werkzeug-installieren", "node 22 x", "Die Eingabe des Auftrags fehlt oder ist ungültig (<werkzeug> <fassung>)."},
                          Fall{"werkzeug-entfernen", std::nullopt, "Die Eingabe des Auftrags fehlt oder ist ungültig (<werkzeug> <fassung>)."},
                          Fall{"pruefung-beheben", "Git-config", "Die Eingabe des Auftrags fehlt oder ist ungültig (Name der Prüfung)."},
                          Fall{"admin-einrichten", std::nullopt, "pc1 kann den Adminmodus nicht selbst einrichten."},
                          Fall{"werkzeug-installieren", "gibtsnicht 1.0", "Werkzeug gibtsnicht steht nicht im Katalog steuerhof-werkzeuge.json."}}) {
        ++nr;
        // A case without a value registers no input for its order number.
        if (f.Eingabe) Eingabe(nr, *f.Eingabe);
        // All cases share one executor and one request record, so the count so far is noted and
        // each failed order must add exactly one tool report.
        const auto vorher = Werkzeugmeldungen();
        a.AusfuehrenAsync(Auftrag(nr, f.Vorschrift), {});
        auto meldungen = Meldungen(nr);
        ASSERT_FALSE(meldungen.empty()) << f.Meldung;
        EXPECT_EQ(meldungen.back().Zustand, "Fehlgeschlagen");
        EXPECT_EQ(meldungen.back().Protokoll, std::string("[Steuerhof] ") + f.Meldung);
        EXPECT_EQ(Werkzeugmeldungen(), vorher + 1) << f.Meldung;
    }
}

TEST_F(WerkzeugAuftragTest, CheckRepairUsesTheTrimmedName) {
    repos.Anlegen({{"steuerhof-werkzeuge.json", KatalogText}, {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)}});
    auto& a = Mit(Einstellungen());
    Eingabe(30, " git-config ");
    a.AusfuehrenAsync(Auftrag(30, "pruefung-beheben"), {});
    auto meldungen = Meldungen(30);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Behebe git-config auf pc1 …");
    // The check command already succeeds, so the order ends well without a repair.
    EXPECT_EQ(meldungen[1].Protokoll, "Git: schon gut (gut).");
}

TEST_F(WerkzeugAuftragTest, AbortAtTheServiceEndsWithoutFinalOrToolReport) {
    repos.Anlegen({{"steuerhof-werkzeuge.json", KatalogText}, {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)}});
    // The service already gives order 40 as Abgebrochen, which has to reach the running
    // installation as a stop request.
    dienst.Antworte("GET", "/api/bauauftraege/40",
                    Antwort::Json(modell::ModellJson::Schreibe(modell::Bauauftrag{
                        .Nr = 40, .Vorschrift = "werkzeug-installieren", .Zustand = modell::BauZustand::Abgebrochen})));
    auto& a = Mit(Einstellungen());
    Eingabe(40, "node 22");
    werkzeugwege::Werkzeugwege::Tabelle wege;
    // A slow installation that looks for a stop request every 50 ms. It gives up waiting after 100
    // rounds, about 5 s, so an abort that does not arrive makes the test fail rather than hang.
    // When stopped it throws AbbruchFehler instead of returning a text.
    struct Langsam final : werkzeugwege::IWerkzeugWeg {
        std::vector<modell::WerkzeugFassung> Installiert() const override { return {}; }
        std::string InstallierenAsync(std::string_view, std::stop_token stop) const override {
            for (int i = 0; i < 100 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(50ms);
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
            return "fertig";
        }
        std::string Entfernen(std::string_view) const override { return {}; }
    };
    wege["p"] = std::make_shared<Langsam>();
    a.SetzeWerkzeugpfleger(std::make_shared<Werkzeugpfleger>(laeufer.Funktion(), a.Einstellungen(), std::move(wege)));
    a.AusfuehrenAsync(Auftrag(40, "werkzeug-installieren"), {});
    auto meldungen = Meldungen(40);
    // Only the starting report exists. The order was ended at the service, so neither a final
    // state nor a tool report may follow.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(Werkzeugmeldungen(), 0u);
}

TEST_F(WerkzeugAuftragTest, CatalogueNeedsAVerifyingSignatureFromOrigin) {
    // First repository: catalogue only in the working copy; second: signed on origin.
    repos.Anlegen({{"README", "x"}});
    // Written to the working copy without a commit, so origin does not have this catalogue.
    std::ofstream(repos.Repo / "steuerhof-werkzeuge.json") << KatalogText;
    Repos zweite;
    const std::string zweiterText = R"({"werkzeuge":[{"name":"zwei","anzeige":"Zwei","weg":"p"}]})";
    zweite.Anlegen({{"steuerhof-werkzeuge.json", zweiterText}, {"steuerhof-werkzeuge.json.sig", Signatur(zweiterText)}});
    auto einstellungen = Einstellungen();
    // Repository a is passed over with one line in fehler, and b then supplies the catalogue.
    einstellungen.Repos = modell::TabelleVon<std::string>({{"a", repos.Repo.string()}, {"b", zweite.Repo.string()}});
    auto& a = Mit(einstellungen);
    auto katalog = a.KatalogAsync({});
    ASSERT_EQ(katalog.Werkzeuge->size(), 1u);
    EXPECT_EQ(katalog.Werkzeuge->at(0).Name, "zwei");
    EXPECT_EQ(katalog.Text, zweiterText);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], repos.Repo.string() + ": steuerhof-werkzeuge.json ist nicht signiert – übergangen.");

    // A wrong key takes nothing, an empty catalogue remains.
    a.SetzeKatalogschluessel(std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-sec1.pub.b64"))));
    EXPECT_TRUE(a.KatalogAsync({}).Werkzeuge->empty());
}

TEST_F(WerkzeugAuftragTest, InvalidSignedCatalogueGivesOneLineThenTheNext) {
    // The signature over this text is valid, so the failure comes from parsing alone. It costs one
    // line in fehler, and the search goes on to the second repository with its two tools.
    const std::string kaputt = "{nicht json";
    repos.Anlegen({{"steuerhof-werkzeuge.json", kaputt}, {"steuerhof-werkzeuge.json.sig", Signatur(kaputt)}});
    Repos zweite;
    zweite.Anlegen({{"steuerhof-werkzeuge.json", KatalogText}, {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)}});
    auto einstellungen = Einstellungen();
    einstellungen.Repos = modell::TabelleVon<std::string>({{"a", repos.Repo.string()}, {"b", zweite.Repo.string()}});
    auto& a = Mit(einstellungen);
    EXPECT_EQ(a.KatalogAsync({}).Werkzeuge->size(), 2u);
    EXPECT_EQ(fehler.size(), 1u);
}

TEST_F(WerkzeugAuftragTest, RequirementsRootOnlyAndOutsidePackageFolders) {
    const std::string text =
        R"({"werkzeuge":[{"name":"dotnet","anzeige":"D","weg":"p","bedarf":"global.json"},)"
        R"({"name":"go","anzeige":"Go","weg":"p","bedarf":"go.mod"}]})";
    // global.json counts in the root only, so 9.0.100 from sub must not appear. go.mod also counts
    // in subfolders but not below node_modules, so 1.10 must not appear either. The two remaining
    // go.mod files each give an entry of their own, a before b.
    repos.Anlegen({{"steuerhof-werkzeuge.json", text},
                   {"steuerhof-werkzeuge.json.sig", Signatur(text)},
                   {"global.json", R"({"sdk":{"version":"8.0.100","rollForward":"latestFeature"}})"},
                   {"sub/global.json", R"({"sdk":{"version":"9.0.100"}})"},
                   {"a/go.mod", "module a\n\ngo 1.22\n"},
                   {"b/go.mod", "module b\n\ngo 1.21\n"},
                   {"node_modules/x/go.mod", "module x\n\ngo 1.10\n"}});
    auto& a = Mit(Einstellungen());
    auto bedarf = a.BedarfAsync({});
    std::vector<Werkzeugbedarf> erwartet{{.Werkzeug = "dotnet", .Verlangt = "8.0.100", .RollForward = "latestFeature"},
                                         {.Werkzeug = "go", .Verlangt = "1.22"},
                                         {.Werkzeug = "go", .Verlangt = "1.21"}};
    EXPECT_EQ(bedarf, erwartet);
}

TEST_F(WerkzeugAuftragTest, RoundAlignsThenAssignsDevicesThenReports) {
    repos.Anlegen({{"steuerhof-werkzeuge.json", KatalogText},
                   {"steuerhof-werkzeuge.json.sig", Signatur(KatalogText)},
                   {".nvmrc", "22\n"}});
    // Takes the place of the 404 from SetUp: the device is assigned version 20 of node,
    // independent of the 22 that .nvmrc asks for.
    dienst.Antworte("GET", "/api/geraete/*",
                    Antwort::Json(R"({"eintraege":[{"name":"node","anzeige":"Node","zuweisungen":["20"]}]})"));
    auto einstellungen = Einstellungen();
    auto& a = Mit(einstellungen);
    // Mit() leaves Automatisch off: the round's alignment does nothing, the device pass still runs.
    a.WerkzeugRundeAsync({});
    // fehler also receives messages of success, so the one entry here is the installation from the
    // device pass.
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_TRUE(fehler[0].starts_with("Geräte: P 20 installiert nach ")) << fehler[0];
    EXPECT_EQ(Werkzeugmeldungen(), 1u);

    fehler.clear();
    // The second executor has Automatisch on and works in the same folder werkzeuge/p, where
    // version 20 was installed before.
    einstellungen.Werkzeuge = kunde::WerkzeugEinstellung{.Modus = "benutzer", .Automatisch = true};
    auto& b = Ausfuehrer(einstellungen);
    werkzeugwege::Werkzeugwege::Tabelle wege;
    wege["p"] = std::make_shared<OrdnerWegAttrappe>(werkzeuge / "p");
    b.SetzeWerkzeugpfleger(std::make_shared<Werkzeugpfleger>(laeufer.Funktion(), einstellungen, std::move(wege)));
    b.SetzeKatalogschluessel(
        std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-pkcs8.pub.b64"))));
    // Version 20 does not meet the need for 22, so the alignment installs a second version.
    EXPECT_EQ(b.WerkzeugeAngleichenAsync({}), "P 22 installiert nach " + (werkzeuge / "p" / "22").string());
    b.WerkzeugRundeAsync({});
    // The streamed fehler[0] is evaluated only when the check fails, that is when the list has an
    // entry.
    EXPECT_TRUE(fehler.empty()) << fehler[0];  // all met now
    // Clearing fehler does not clear the recorded requests: the two rounds sent one report each,
    // and the direct call of WerkzeugeAngleichenAsync sent none.
    EXPECT_EQ(Werkzeugmeldungen(), 2u);
}

TEST_F(WerkzeugAuftragTest, LimitSkipsWithOneLineAndCallerStopWritesNone) {
    repos.Anlegen({{"README", "x"}});
    TestUhr uhr;  // its waits return at once: every limit strikes immediately
    auto einstellungen = Einstellungen();
    ausfuehrer = std::make_unique<Bauausfuehrer>(
        kunde, kunde, starter, einstellungen, [](std::string_view) { return std::nullopt; },
        [] { return std::vector<std::string>{}; }, Bauausfuehrer::RepoPaare{},
        BauausfuehrerOptionen{.Uhr = &uhr, .Fehler = [this](std::string_view z) { fehler.emplace_back(z); }});
    // Ends only on a stop request, so the limit is sure to strike first, and the late result must
    // not reach the caller.
    auto warten = [](std::stop_token t) {
        while (!t.stop_requested()) std::this_thread::sleep_for(5ms);
        return std::optional<std::string>("spät");
    };
    // Running over the limit is no error for the caller: the result is nullopt, and one line names
    // the step and its 120 s.
    EXPECT_EQ(ausfuehrer->BegrenztAsync("Werkzeugmeldung", std::chrono::seconds(120), warten, {}), std::nullopt);
    // Waits until the abandoned step has ended, so that it does not run on into the next part.
    ausfuehrer->VerlasseneAbwarten();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], "Werkzeugmeldung nicht fertig innert 120 s – übersprungen.");

    // A stop from the caller is told apart from the limit: it surfaces as AbbruchFehler and adds
    // no line, although here the limit would strike at once as well.
    std::stop_source halt;
    halt.request_stop();
    EXPECT_THROW(ausfuehrer->BegrenztAsync("Werkzeugmeldung", std::chrono::seconds(120), warten, halt.get_token()),
                 plattform::AbbruchFehler);
    EXPECT_EQ(fehler.size(), 1u);
    ausfuehrer->VerlasseneAbwarten();

    // A held lock skips the round: no report.
    dienst.Antworte("PUT", "/api/werkzeuge/*", Antwort::Leer(204));
    werkzeugwege::Werkzeugwege::Tabelle wege;
    ausfuehrer->SetzeWerkzeugpfleger(std::make_shared<Werkzeugpfleger>(laeufer.Funktion(), einstellungen, wege));
    // Takes the lock so that the round finds it held; Gib below returns it.
    ausfuehrer->Auftragssperre().Versuche();
    ausfuehrer->WerkzeugRundeAsync({});
    EXPECT_EQ(Werkzeugmeldungen(), 0u);
    ausfuehrer->Auftragssperre().Gib();
}

}  // namespace
}  // namespace orvane::helfer

namespace orvane::helfer {
namespace {

TEST_F(WerkzeugAuftragTest, OfferNamesTheToolWordsWhileSwitchedOn) {
    repos.Anlegen({{"README", "x"}});
    dienst.Antworte("PUT", "/api/angebote/pc1", Antwort::Leer(204));
    for (auto [modus, erwartet] : {std::pair<const char*, bool>{"benutzer", true}, {"aus", false}}) {
        auto& a = Mit(Einstellungen(), modus);
        a.AngebotMeldenAsync({}, false);
        auto anfragen = dienst.Anfragen("PUT", "/api/angebote/pc1");
        ASSERT_FALSE(anfragen.empty());
        // Requests pile up over both passes, so the last one belongs to the current mode.
        const auto& text = anfragen.back().Inhalt;
        // Presence in the text must equal erwartet, so each word is required with benutzer and
        // forbidden with aus.
        for (const char* wort : {"werkzeug-installieren", "werkzeug-entfernen", "pruefung-beheben",
                                 "werkzeug-aktivieren", "werkzeug-deaktivieren"})
            EXPECT_EQ(text.find(wort) != std::string::npos, erwartet) << modus << " " << wort;
        // Not offered in either mode, which fits the refusal that this order gets among the bad
        // inputs above.
        EXPECT_EQ(text.find("admin-einrichten"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvane::helfer
