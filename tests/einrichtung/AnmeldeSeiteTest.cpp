#include "einrichtung/AnmeldeSeite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "einrichtung/AuswahlTeil.h"
#include "einrichtung/Einladungsdatei.h"
#include "einrichtung/Einstellungsdatei.h"
#include "plattform/Datei.h"
#include "plattform/Json.h"
#include "tests/einrichtung/Seitenbuehne.h"
#include "ui/controls/PasswordBox.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using test::Seitenbuehne;

constexpr const char* IchUlbo = R"({"besitzer":"Ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})";
// The receipt for a filed request. Its id "a1" returns in the polling path /aufnahme/a1, and its
// code "K7Q" is what the page shows.
constexpr const char* Quittung = R"({"id":"a1","abholung":"t","code":"K7Q"})";

// A working copy below the fake home whose origin names the project "O/R".
fs::path RepoAnlegen(const attrappen::Einrichtungsfixtur& rechner) {
    const auto repo = rechner.Heim() / "src" / "r";
    // A config file inside .git is all the working copy consists of; the page needs no more to
    // suggest the folder.
    fs::create_directories(repo / ".git");
    plattform::Datei::Ersetze(repo / ".git" / "config", "[remote \"origin\"]\n\turl = https://git.example/O/R.git\n");
    return repo;
}

// Counts the recorded requests whose method and path both match exactly. Each comparison adds 0 or
// 1.
std::size_t Anfragen(const DienstAttrappe& dienst, const std::string& methode, const std::string& pfad) {
    std::size_t n = 0;
    for (const auto& a : dienst.Anfragen()) n += a.Methode == methode && a.Pfad == pfad;
    return n;
}

// Starts with the page loaded and shown. The page is also held by a shared pointer, so its fields
// stay readable after the window has moved on to another page.
class AnmeldeSeiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        buehne.Fenster->LadeAsync();
        // Loading is asynchronous, so the page must be waited for. The assertion stops the test
        // before a null page is used.
        ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<AnmeldeSeite>() != nullptr; }));
        seite = buehne.Seite<AnmeldeSeite>();
    }
    void Eintippen(const std::string& adresse, const std::string& schluessel) {
        seite->Adressfeld->SetzeText(adresse);
        seite->Schluesselfeld->SetzePassword(schluessel);
        buehne.Zeichne();
    }
    std::string Antrag() const { return seite->AntragText->Text(); }
    // Files an admission request and waits for its code.
    void Beantragen() {
        // Needs the answer Quittung for POST /aufnahme to be registered. On return the code is
        // shown and the first polling interval has begun, so a test can go straight on to move the
        // clock.
        seite->Adressfeld->SetzeText(dienst().Adresse());
        buehne.Klicke("Aufnahme beantragen");
        ASSERT_TRUE(buehne.WarteBis([&] { return Antrag().rfind("Code K7Q", 0) == 0; })) << Antrag();
    }
    DienstAttrappe& dienst() { return buehne.rechner.Dienst; }

    // Declared before seite and therefore destroyed after it: the fixture lets go of the page
    // before the window ends.
    Seitenbuehne buehne;
    std::shared_ptr<AnmeldeSeite> seite;
};

// Follows the whole way with a valid key: check, selection, installation, status page. Each stage
// is waited for by what the page shows, since the work runs in the background.
TEST_F(AnmeldeSeiteTest, PruefenZeigtDieAuswahlUndInstallierenFuehrtZurStatusseite) {
    const auto repo = RepoAnlegen(buehne.rechner);
    buehne.rechner.PaketFuellen({});
    buehne.rechner.ClaudeBereitstellen();
    dienst().Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));
    // Without a checked key there is nothing to install, so the button starts disabled.
    EXPECT_FALSE(buehne.Knopf("Installieren")->IsEnabled());
    EXPECT_EQ(buehne.VergleicheMitGolden("anmeldung"), "");

    // The key is typed with blanks around it, and the check has to succeed all the same.
    Eintippen(dienst().Adresse(), " k ");
    buehne.Klicke("Prüfen");
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->Auswahl != nullptr; })) << seite->Pruefmeldung->Text();
    EXPECT_TRUE(buehne.Zeigt("✓ Schlüssel von Ulbo"));
    EXPECT_TRUE(buehne.Zeigt("o/r – lesen + schreiben"));
    ASSERT_EQ(seite->Auswahl->Ordnerfelder.size(), 1u);
    // The folder is suggested from the working copy's origin. That names "O/R" while the service
    // says "o/r", so the match ignores case.
    EXPECT_EQ(seite->Auswahl->Ordnerfelder[0].second->Text(), repo.string());
    EXPECT_TRUE(buehne.Knopf("Installieren")->IsEnabled());
    // The stand-in's port, the network name and the temporary folder differ from run to run.
    EXPECT_EQ(buehne.VergleicheMitGolden("anmeldung-geprueft",
                                         {seite->Adressfeld.get(), seite->Auswahl->Rechnerfeld.get(),
                                          seite->Auswahl->Ordnerfelder[0].second.get()}),
              "");

    buehne.Klicke("Installieren");
    // Waits for either outcome. A failed installation then ends the wait at once, and the
    // assertion on "Fertig" below prints the texts that explain it.
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Knopf("Fertig") || buehne.Knopf("Erneut versuchen"); }));
    const auto texte = buehne.Texte();
    EXPECT_TRUE(buehne.Zeigt("✓ Steuerhof prüfen: Schlüssel von Ulbo"));
    EXPECT_TRUE(buehne.ZeigtAnfang("✓ Helfer antwortet"));
    ASSERT_NE(buehne.Knopf("Fertig"), nullptr) << ::testing::PrintToString(texte);
    const auto einstellungen = Einstellungsdatei::Lies(buehne.orte.Datei());
    // The chosen folder is stored under the project's name as the service spells it, not as the
    // origin does.
    EXPECT_EQ(einstellungen["repos"]["o/r"], repo.string());

    buehne.Klicke("Fertig");
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<StandSeite>() != nullptr; }));
    EXPECT_TRUE(buehne.ZeigtAnfang("✓ Helfer läuft – "));
}

// A check that ends after the address or the key changed belongs to what was typed before: it
// must neither show its result nor enable "Installieren".
TEST_F(AnmeldeSeiteTest, EinVeraltetesPruefergebnisWirdVerworfen) {
    // The delay keeps the check under way long enough for the edit below to overtake it.
    dienst().Antworte("GET", "/api/ich", Antwort::Json(IchUlbo).MitVerzoegerung(300ms));
    for (const bool adresse : {true, false}) {
        SCOPED_TRACE(adresse ? "Adresse" : "Schlüssel");
        Eintippen(dienst().Adresse(), "k");
        // The requests of both rounds add up in one list, so a new one is recognised by growth and
        // not by a fixed number.
        const auto vorher = dienst().Anfragen().size();
        buehne.Klicke("Prüfen");
        // The edit must come after the request has reached the service. Made earlier, it would
        // merely change what is sent.
        ASSERT_TRUE(buehne.WarteBis([&] { return dienst().Anfragen().size() > vorher; }));
        // A trailing slash is enough: any change to the text makes the running check outdated,
        // even if the address leads to the same place.
        if (adresse) seite->Adressfeld->SetzeText(dienst().Adresse() + "/");
        else seite->Schluesselfeld->SetzePassword("k2");
        // The answer comes and its continuation runs; then a second check of the current fields.
        buehne.Ruhe(600ms);
        // The message is empty as well, so neither the outdated result nor a note about the
        // running check remains.
        EXPECT_EQ(seite->Pruefmeldung->Text(), "");
        EXPECT_EQ(seite->Auswahl, nullptr);
        EXPECT_FALSE(seite->Installierknopf->IsEnabled());
    }
}

TEST_F(AnmeldeSeiteTest, BeantragenPolltJeAbholtaktUndPrueftNachDerFreigabe) {
    dienst().Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    // The answers are used up in this order. The 500 in the middle checks that a failed pick-up
    // does not end the waiting.
    dienst().AntworteNacheinander(
        "GET", "/aufnahme/a1",
        {Antwort::Json(R"({"stand":"Offen","schluessel":null,"grund":null,"projekte":[]})"), Antwort::Leer(500),
         Antwort::Json(R"({"stand":"Freigegeben","schluessel":" k2 ","grund":null,"projekte":["o/r","o/s"]})")});
    dienst().Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));
    // A settings file with a foreign entry exists beforehand; the port must still be there after
    // the key is saved.
    plattform::Datei::Ersetze(buehne.orte.Datei(), R"({"port": 4711})");

    Beantragen();
    EXPECT_NE(Antrag().find("wartet auf Freigabe. Vergleiche den Code in der Verwaltung des Steuerhofs"),
              std::string::npos);
    EXPECT_NE(Antrag().find("\nWerkzeuge: "), std::string::npos) << Antrag();
    EXPECT_FALSE(buehne.Knopf("Aufnahme beantragen")->IsEnabled());
    // The request is the first thing recorded, since the page polls only after the receipt.
    const auto antrag = plattform::JsonWert::parse(dienst().Anfragen()[0].Inhalt);
    // The name sent is the computer's own, reduced to the characters a request may carry. The same
    // value must appear in the settings later.
    EXPECT_EQ(antrag["rechner"], AnmeldeSeite::RechnerFuerAntrag(Einrichter::Rechnername(std::nullopt)));
    // Without an invitation the field is present and null, not left out.
    EXPECT_EQ(antrag["einladung"], nullptr);

    // One pick-up per interval: none before 5 s, then the open one, the failed one, the key.
    buehne.Vor(4999ms);
    EXPECT_EQ(Anfragen(dienst(), "GET", "/aufnahme/a1"), 0u);
    for (std::size_t runde = 1; runde <= 3; ++runde) {
        // The clock already stands at 4999 ms, so one more millisecond completes the first
        // interval. Later rounds need the full 5000.
        buehne.Vor(runde == 1 ? 1ms : 5000ms);
        ASSERT_TRUE(buehne.WarteBis([&] { return Anfragen(dienst(), "GET", "/aufnahme/a1") == runde; }));
        // The answer arrives and the next interval starts; a loaded machine may take its time,
        // and a clock moved on before that would leave the next pick-up unarmed.
        buehne.Ruhe(1500ms);
    }
    // No click is needed: the key that was picked up is checked at once, and the selection appears
    // when that check succeeds.
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->Auswahl != nullptr; })) << Antrag();
    EXPECT_EQ(Antrag().substr(0, Antrag().find('\n')),
              "✓ Freigegeben für o/r, o/s. Jetzt Rechnername, Repo-Ordner und Bauvorschriften wählen, dann Installieren.");
    EXPECT_TRUE(buehne.Zeigt("✓ Schlüssel von Ulbo"));
    // The service sent " k2 " with blanks; both the header and the settings file carry it trimmed.
    EXPECT_EQ(dienst().Anfragen().back().Kopfzeilen.Wert("Authorization"), "Bearer k2");
    const auto einstellungen = Einstellungsdatei::Lies(buehne.orte.Datei());
    // The address is stored in its normalised form, which may differ from the text in the field.
    EXPECT_EQ(einstellungen["dienst"], plattform::JsonWert(*Pruefung::Normalisiert(dienst().Adresse())));
    EXPECT_EQ(einstellungen["schluessel"], "k2");
    EXPECT_EQ(einstellungen["rechner"], antrag["rechner"]);
    EXPECT_EQ(einstellungen["port"], 4711);
    EXPECT_FALSE(buehne.Knopf("Aufnahme beantragen")->IsEnabled());
    // Twelve intervals pass without another pick-up; the count stays at the three from above.
    buehne.Vor(60s);
    EXPECT_EQ(Anfragen(dienst(), "GET", "/aufnahme/a1"), 3u);
}

TEST_F(AnmeldeSeiteTest, EndgueltigeAntwortenBeendenDasWarten) {
    struct Fall {
        Antwort antwort;
        std::string text;
    };
    // Two of the refusals carry a key nonetheless. The state decides: the page must not use that
    // key, which is why no selection may appear below.
    const std::vector<Fall> faelle = {
        {Antwort::Json(R"({"stand":"Abgelehnt","schluessel":"k","grund":null,"projekte":[]})"), "✗ Abgelehnt."},
        {Antwort::Json(R"({"stand":"Abgelehnt","schluessel":null,"grund":"kein Bedarf","projekte":[]})"),
         "✗ Abgelehnt: kein Bedarf"},
        {Antwort::Json(R"({"stand":"Verfallen","schluessel":"k","grund":null,"projekte":[]})"),
         "✗ Der Antrag ist verfallen – bitte neu beantragen."},
        {Antwort::Json(R"({"stand":"Abgeholt","schluessel":null,"grund":null,"projekte":[]})"),
         "✗ Der Schlüssel wurde schon abgeholt – bitte neu beantragen."},
        {Antwort::Leer(404),
         "✗ Der Steuerhof kennt den Antrag nicht mehr (verfallen oder Dienst neu gestartet) – bitte neu beantragen."},
    };
    dienst().Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    // All cases run on the same page. That works because each final answer enables the button
    // again, so the next round can file a new request.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        // Set before filing, so that the first pick-up of this round already receives the new
        // case's answer.
        dienst().Antworte("GET", "/aufnahme/a1", fall.antwort);
        Beantragen();
        buehne.Vor(5s);
        ASSERT_TRUE(buehne.WarteBis([&] { return Antrag() == fall.text; })) << Antrag();
        EXPECT_TRUE(buehne.Knopf("Aufnahme beantragen")->IsEnabled());
        EXPECT_EQ(seite->Auswahl, nullptr);
    }
}

// The two fields differ: a request belongs to the service at its address, so changing the address
// ends it, while the key plays no part in it.
TEST_F(AnmeldeSeiteTest, EinSchluesselwechselLaesstDenAntragWartenEinAdresswechselBeendetIhnStill) {
    dienst().Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    dienst().Antworte("GET", "/aufnahme/a1", Antwort::Json(R"({"stand":"Offen","schluessel":null,"grund":null,"projekte":[]})"));
    Beantragen();
    seite->Schluesselfeld->SetzePassword("x");
    EXPECT_TRUE(buehne.Knopf("Aufnahme beantragen")->IsEnabled()) << "any edit of address or key";
    buehne.Vor(5s);
    // The pick-up still happens after the key was edited, which shows that the request is alive.
    ASSERT_TRUE(buehne.WarteBis([&] { return Anfragen(dienst(), "GET", "/aufnahme/a1") == 1; }));
    buehne.Ruhe();  // the answer "Offen" arrives and the next wait begins

    const auto text = Antrag();
    seite->Adressfeld->SetzeText(dienst().Adresse() + "/");
    // Two intervals, so that a wait that had merely been started anew would show up as well.
    buehne.Vor(5s);
    buehne.Vor(5s);
    buehne.Ruhe();
    EXPECT_EQ(Anfragen(dienst(), "GET", "/aufnahme/a1"), 1u);
    // The request ends without a message; the old text stays where it was.
    EXPECT_EQ(Antrag(), text);
}

TEST_F(AnmeldeSeiteTest, NachEinemAdresswechselGehtDerNeueAntragAnDieNeueAdresse) {
    constexpr const char* Offen = R"({"stand":"Offen","schluessel":null,"grund":null,"projekte":[]})";
    dienst().Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    dienst().Antworte("GET", "/aufnahme/a1", Antwort::Json(Offen));
    Beantragen();
    EXPECT_FALSE(buehne.Knopf("Aufnahme beantragen")->IsEnabled()) << "while the request waits";

    // A local of the test body and so destroyed before the fixture's page and window. No request
    // to it should still be waiting when the test ends.
    DienstAttrappe neuer;
    neuer.Antworte("POST", "/aufnahme", Antwort::Json(R"({"id":"b2","abholung":"u","code":"Z9X"})"));
    // This answer has no "projekte" entry, and a rejection must be understood without it.
    neuer.Antworte("GET", "/aufnahme/b2", Antwort::Json(R"({"stand":"Abgelehnt","schluessel":null,"grund":null})"));
    // The edit ends the first request before its first interval is over, hence no pick-up at the
    // old service below.
    seite->Adressfeld->SetzeText(neuer.Adresse());
    buehne.Zeichne();
    buehne.Klicke("Aufnahme beantragen");
    ASSERT_TRUE(buehne.WarteBis([&] { return Antrag().rfind("Code Z9X – wartet auf Freigabe.", 0) == 0; })) << Antrag();
    // Each service receives exactly one request: the second goes to the address typed last, and
    // the first is not repeated.
    EXPECT_EQ(Anfragen(neuer, "POST", "/aufnahme"), 1u);
    EXPECT_EQ(Anfragen(dienst(), "POST", "/aufnahme"), 1u);

    // Only the new request is polled (and its answer ends the test's last wait); the first one
    // ended with the edit.
    buehne.Vor(5s);
    ASSERT_TRUE(buehne.WarteBis([&] { return Antrag() == "✗ Abgelehnt."; })) << Antrag();
    EXPECT_EQ(Anfragen(neuer, "GET", "/aufnahme/b2"), 1u);
    EXPECT_EQ(Anfragen(dienst(), "GET", "/aufnahme/a1"), 0u);
}

// A request overtaken by an edit while the computer is scanned is not filed at all.
TEST_F(AnmeldeSeiteTest, EinAdresswechselWaehrendDesScansStelltKeinenAntrag) {
    const auto git = buehne.rechner.Befehle() / "git";
    plattform::Datei::Ersetze(git, "#!/bin/sh\nsleep 1\necho git version 2.43.0\n");
    fs::permissions(git, fs::perms::owner_all);
    dienst().Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    seite->Adressfeld->SetzeText(dienst().Adresse());
    buehne.Klicke("Aufnahme beantragen");
    // The text shown while the scan runs, kept to prove that the overtaken request does not change
    // it later.
    const auto text = Antrag();
    seite->Adressfeld->SetzeText(dienst().Adresse() + "/");
    // The button is free again as soon as the address changes, without waiting for the scan.
    EXPECT_TRUE(buehne.Knopf("Aufnahme beantragen")->IsEnabled());
    // Clearly longer than the one-second scan, so a request filed after it would have reached the
    // service by now.
    buehne.Ruhe(3s);
    EXPECT_TRUE(dienst().Anfragen().empty());
    EXPECT_EQ(Antrag(), text);
}

TEST_F(AnmeldeSeiteTest, EinAntragOhneGueltigeAdresseNenntDenGrund) {
    seite->Adressfeld->SetzeText("ftp://steuerhof");
    buehne.Klicke("Aufnahme beantragen");
    // Read right after the click without waiting: the address is judged before anything runs in
    // the background, so no request is sent either.
    EXPECT_EQ(Antrag(), "✗ " + std::string(Pruefung::NurHttps));
    EXPECT_TRUE(dienst().Anfragen().empty());
}

// A check still running when the window and its dispatcher end: its continuation is dropped on
// the thread that finished the request, which must not end the page there.
TEST(AnmeldeSeiteEnde, EinLaufenderFlussUeberlebtDasEndeDesFensters) {
    {
        // The inner block ends the window and its dispatcher while the answer, delayed by 200 ms,
        // is still on its way.
        Seitenbuehne buehne;
        buehne.rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(IchUlbo).MitVerzoegerung(200ms));
        buehne.Fenster->LadeAsync();
        ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<AnmeldeSeite>() != nullptr; }));
        auto seite = buehne.Seite<AnmeldeSeite>();
        seite->Adressfeld->SetzeText(buehne.rechner.Dienst.Adresse());
        seite->Schluesselfeld->SetzePassword("k");
        buehne.Klicke("Prüfen");
        // The request must have reached the service before the block ends; otherwise there would
        // be no running flow to outlive the window.
        ASSERT_TRUE(buehne.WarteBis([&] { return !buehne.rechner.Dienst.Anfragen().empty(); }));
    }
    // Longer than the delay of the answer, so a late continuation would run, and fail, within this
    // test.
    std::this_thread::sleep_for(500ms);
}

// The same input is filtered by two rules. The computer name keeps ASCII letters, digits, '-', '.'
// and '_', stops at 63 and falls back to "rechner" when nothing is left. The person keeps letters
// of other scripts and blanks too, stops at 80 and becomes nullopt when empty. A single blank
// counts as something left, so "!?@# " yields " ".
TEST(AnmeldeSeiteAntrag, RechnerUndPersonBehaltenNurIhreZeichen) {
    struct Fall {
        std::string ein, rechner;
        std::optional<std::string> person;
    };
    const std::vector<Fall> faelle = {
        {"pc-1.büro_2", "pc-1.bro_2", "pc-1.büro_2"},
        {"Jörg Weiß", "JrgWei", "Jörg Weiß"},
        {"!?@# ", "rechner", " "},
        {"!?@#", "rechner", std::nullopt},
        {"Σοφία@北京", "rechner", "Σοφία北京"},
        {"", "rechner", std::nullopt},
        {std::string(70, 'a'), std::string(63, 'a'), std::string(70, 'a')},
        {std::string(90, 'x') + "/", std::string(63, 'x'), std::string(80, 'x')},
    };
    // The input is part of the trace, because several cases expect the same computer name and a
    // failure would not tell them apart.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein);
        EXPECT_EQ(AnmeldeSeite::RechnerFuerAntrag(f.ein), f.rechner);
        EXPECT_EQ(AnmeldeSeite::PersonFuerAntrag(f.ein), f.person);
    }
}

// The invitation beside the program, on a computer that is not set up: checked at once, the
// request goes out with its code and no click, and the file goes after the approval.
class AnmeldeSeiteEinladungTest : public ::testing::Test {
protected:
    // The invitation's expiry is shown in local time, so the zone is fixed for the comparison. The
    // old value is copied into a string first, because setenv may invalidate the pointer from
    // getenv.
    AnmeldeSeiteEinladungTest() {
        if (const char* tz = std::getenv("TZ")) altesTz = tz;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    // Puts the zone back for the tests that follow. An unset TZ and an empty one are different
    // states, which is why the old value is an optional.
    ~AnmeldeSeiteEinladungTest() override {
        if (altesTz) ::setenv("TZ", altesTz->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> altesTz;
    Seitenbuehne buehne;
};

TEST_F(AnmeldeSeiteEinladungTest, DieEinladungNebenDemProgrammWirdGeprueftBeantragtUndGeloescht) {
    auto& dienst = buehne.rechner.Dienst;
    // The invitation lies in the package folder next to the program. It carries the service's
    // address and a code, so nobody has to type either.
    const auto datei = buehne.rechner.Paket() / "einladung.json";
    plattform::Datei::Ersetze(datei, R"({"dienst":")" + dienst.Adresse() + R"(","code":"C0DE"})");
    dienst.Antworte("POST", "/einladung/info",
                    Antwort::Json(R"({"person":"Ulbo","rechner":"pc1","ablauf":"2027-02-01T09:00:00Z",
                                     "projekte":[{"projekt":"o/r","recht":"Schreiben"}],"pakete":[]})")
                        .MitVerzoegerung(200ms));
    dienst.Antworte("POST", "/aufnahme", Antwort::Json(Quittung));
    dienst.Antworte("GET", "/aufnahme/a1",
                    Antwort::Json(R"({"stand":"Freigegeben","schluessel":"k","grund":null,"projekte":["o/r"]})"));
    dienst.Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));
    // Path and contents are given to the window before it loads, because loading is what starts
    // the check of the invitation.
    buehne.Fenster->EinladungsPfad = datei.string();
    buehne.Fenster->GefundeneEinladung = Einladungsdatei::Lies(datei);
    ASSERT_TRUE(buehne.Fenster->GefundeneEinladung);

    buehne.Fenster->LadeAsync();
    // Only visible because the answer is delayed by 200 ms; without the delay this text could be
    // gone before it is seen.
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Zeigt("Einladung wird geprüft …"); }));
    auto seite = buehne.Seite<AnmeldeSeite>();
    EXPECT_EQ(seite->Adressfeld->Text(), *Pruefung::Normalisiert(dienst.Adresse()));
    // The code of the request appears although no button was clicked.
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->AntragText->Text().rfind("Code K7Q", 0) == 0; }))
        << seite->EinladungText->Text() << " | " << seite->AntragText->Text();
    // 09:00 UTC on the first of February is 10:00 in Berlin, which is one hour ahead in winter.
    EXPECT_EQ(seite->EinladungText->Text(),
              "✓ Einladung für Ulbo · Rechner pc1 · gültig bis 01.02.2027 10:00 · Rechte nach dem Zulassen: o/r "
              "(schreiben)");
    // Index 0 is the query about the invitation, index 1 the admission request that follows it.
    const auto antrag = plattform::JsonWert::parse(dienst.Anfragen()[1].Inhalt);
    EXPECT_EQ(dienst.Anfragen()[1].Pfad, "/aufnahme");
    EXPECT_EQ(antrag["einladung"], "C0DE");
    // The computer name comes from the invitation, not from the machine the test runs on.
    EXPECT_EQ(antrag["rechner"], "pc1");
    // While the request waits the file has to stay; it is removed only after the approval.
    EXPECT_TRUE(fs::exists(datei));

    buehne.Vor(5s);
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->Auswahl != nullptr; })) << seite->AntragText->Text();
    // With the key picked up the invitation is spent: the file is deleted and its code forgotten,
    // so a later request cannot send it again.
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_EQ(seite->EinladungsCode, std::nullopt);
    EXPECT_EQ(seite->Auswahl->Rechnerfeld->Text(), "pc1");
}

TEST_F(AnmeldeSeiteEinladungTest, EinLinkOhneFragmentIstKeineEinladung) {
    buehne.Fenster->LadeAsync();
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<AnmeldeSeite>() != nullptr; }));
    auto seite = buehne.Seite<AnmeldeSeite>();
    // The text has no '#' part, where an invitation link is expected to carry its code.
    seite->Linkfeld->SetzeText(buehne.rechner.Dienst.Adresse() + "einladung");
    buehne.Klicke("Einladungslink einfügen");
    // The refusal stands there right after the click. The address field stays empty and nothing is
    // sent, so a wrong link leaves the page as it was.
    EXPECT_EQ(seite->EinladungText->Text(), "✗ Das ist kein Einladungslink (https://…/einladung#…).");
    EXPECT_EQ(seite->Adressfeld->Text(), "");
    EXPECT_TRUE(buehne.rechner.Dienst.Anfragen().empty());
}

}  // namespace
}  // namespace orvane::einrichtung
