/*
 * Checks the build tools from their small helpers up to complete runs with real git repositories
 * and a scripted HTTP service. The Bau fixture keeps a work repository next to a bare origin. A
 * commit that origin knows is ordered by its hash, while one that exists only locally travels as a
 * git bundle. Zweig extends the fixture with a second clone that plays the other computer. Tests
 * script the service first, call a tool by name, then compare its text, the recorded requests and
 * the state of the repository.
 */
#include "mcp/werkzeuge/BauWerkzeuge.h"

#include <gtest/gtest.h>

#include <fstream>

#include "modell/mcp/KiVorrang.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// Gives the numbers 1 to n, one per line and without a final line break, so the text has exactly n
// lines; zero gives an empty text.
std::string Zeilen(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "\n" : "") + std::to_string(i);
    return text;
}

TEST(BauHelfer, KuerztUndAntwortetEigeneFehler) {
    // The rest line counts towards the limit: 14 lines plus one make 15, and 20 - 14 leaves 6.
    // Exactly 15 lines fit and pass unchanged, as the next check shows.
    const auto zwanzig = BauWerkzeuge::Sicher([] { return Zeilen(20); }, 15);
    EXPECT_EQ(zwanzig, Zeilen(14) + "\n… (6 Zeilen mehr; mit rechner/werkzeug eingrenzen)");
    EXPECT_EQ(BauWerkzeuge::Sicher([] { return Zeilen(15); }, 15), Zeilen(15));
    // Invalid data and invalid operations become the answer with their bare message. An
    // input/output error is not caught here and reaches the caller.
    EXPECT_EQ(BauWerkzeuge::Sicher([]() -> std::string { throw plattform::UngueltigeDaten("x läge ausserhalb"); }, 15),
              "x läge ausserhalb");
    EXPECT_EQ(BauWerkzeuge::Sicher([]() -> std::string { throw plattform::UngueltigeOperation("nein"); }, 15), "nein");
    EXPECT_THROW(BauWerkzeuge::Sicher([]() -> std::string { throw plattform::EinAusgabeFehler("io"); }, 15),
                 plattform::EinAusgabeFehler);
}

TEST(BauHelfer, LiestArgumente) {
    // Zero stands for "no number". A leading blank or plus is accepted, but "#88" and "ab-88" are
    // not numbers, even though digits occur in them; bau_abbrechen below looks such values up as
    // references. Negative numbers pass through unchanged.
    for (const auto& [wert, nr] : std::vector<std::pair<JsonWert, std::int64_t>>{
             {88, 88}, {" 88", 88}, {"+88", 88}, {"#88", 0}, {"ab-88", 0}, {"abc", 0}, {true, 0}, {-3, -3}})
        EXPECT_EQ(BauWerkzeuge::Nummer({{"nr", wert}}), nr) << wert.dump();
    // Whole numbers are clamped to 1 to 200, so 0 and -4 give 1 and 500 gives 200. Anything that
    // is not a whole number gives no value instead of a default.
    for (const auto& [wert, zeilen] : std::vector<std::pair<JsonWert, std::optional<int>>>{
             {0, 1}, {500, 200}, {"12", 12}, {" -4 ", 1}, {"zwölf", std::nullopt}, {1.5, std::nullopt}})
        EXPECT_EQ(BauWerkzeuge::Zeilen({{"zeilen", wert}}), zeilen) << wert.dump();
    // Four hex digits of either case are enough and three are too few. A full 40-digit hash is not
    // a short one, so it needs no expansion.
    EXPECT_TRUE(BauWerkzeuge::KurzerHash("abC1"));
    EXPECT_FALSE(BauWerkzeuge::KurzerHash("abc"));
    EXPECT_FALSE(BauWerkzeuge::KurzerHash(std::string(40, 'a')));
    EXPECT_FALSE(BauWerkzeuge::KurzerHash("feature/x"));
    // Long text is cut to ten characters; shorter text such as a branch name stays whole.
    EXPECT_EQ(BauWerkzeuge::Kurz(std::string(40, 'a')), std::string(10, 'a'));
    EXPECT_EQ(BauWerkzeuge::Kurz("main"), "main");
    // Total hours, never days.
    EXPECT_EQ(BauWerkzeuge::Dauer(plattform::Dauer(std::chrono::hours(25))), "25:00:00");
    EXPECT_EQ(BauWerkzeuge::Dauer(plattform::Dauer(std::chrono::seconds(65))), "0:01:05");
}

// Members are built in the order they are declared, and each relies on earlier ones: repo on
// basis, basis on temp, kunde on dienst, werkzeuge on kunde.
class Bau : public ::testing::Test {
protected:
    // origin.git is a bare repository in the same temp folder, so pushing and fetching need no
    // network. After the push and fetch, origin/main equals HEAD. A test therefore starts with
    // nothing unpushed and gets plain orders until it calls Commit.
    Bau() {
        testgit::Git(basis, {"init", "-q", "--bare", "-b", "main", "origin.git"});
        testgit::Git(repo, {"remote", "set-url", "origin", (basis / "origin.git").string()});
        testgit::Git(repo, {"push", "-q", "origin", "main"});
        testgit::Git(repo, {"fetch", "-q", "origin"});
        // Offers are polled every 10 ms for at most 2 seconds, which keeps the retry tests quick
        // but leaves room for several polls.
        werkzeuge.Angebotstakt = std::chrono::milliseconds(10);
        werkzeuge.Angebotsfrist = std::chrono::milliseconds(2000);
    }

    std::string Rufe(std::string_view name, const JsonWert& argumente) {
        return testruf::Rufe(werkzeuge, name, argumente);
    }
    // git ends its output with a line break; without the trim the hash would not compare equal to
    // the one in a request.
    std::string Kopf() { return std::string(plattform::Text::Getrimmt(testgit::Git(repo, {"rev-parse", "HEAD"}))); }
    // Creates a file that contains its own name and commits it without pushing, so HEAD moves
    // ahead of origin/main. The stream is a temporary and closes at the end of its statement, so
    // git add finds the content already written.
    void Commit(const std::string& datei) {
        std::ofstream(repo / datei) << datei;
        testgit::Git(repo, {"add", "."});
        testgit::Git(repo, {"commit", "-q", "-m", datei});
    }

    attrappen::TempOrdner temp;
    // Resolves symbolic links in the temp folder, since the tests compare complete paths in
    // answers with paths built from this one.
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path repo = testgit::NeuesRepo(basis / "repo", "x");
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // The folder in ChatOrt does not exist; the last argument supplies the repository instead. It
    // captures this and reads repo when a tool runs.
    BauWerkzeuge werkzeuge{kunde,
                           ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                   .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                                   .Rechner = "pc1",
                                   .Ordner = "/nirgends"},
                           [this](std::stop_token) { return std::optional<std::string>(repo.string()); }};
};

TEST_F(Bau, BauenAufSendetStandOderBuendel) {
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":5})"));
    const auto kopf = Kopf();
    // Without stand the tool takes HEAD. origin already has that commit, so an order naming the
    // hash is enough.
    EXPECT_EQ(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}}),
              "Bauauftrag 5 an mac angelegt (osx, Stand " + kopf.substr(0, 10) + "). Stand abfragen mit bau_stand.");
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege")[0].Inhalt);
    // The request carries the full hash, although the answer shows ten characters of it. The
    // folder sent is the repository, not the one from ChatOrt.
    EXPECT_EQ(gesendet["stand"], kopf);
    EXPECT_EQ(gesendet["ordner"], repo.string());
    // A known short hash on origin goes out in full; an unknown branch name as given.
    EXPECT_TRUE(Rufe("pruefen_auf", {{"rechner", "mac"}, {"vorschrift", "t"}, {"stand", kopf.substr(0, 7)}})
                    .find("Stand " + kopf.substr(0, 10) + ")") != std::string::npos);
    EXPECT_TRUE(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "t"}, {"stand", "feature/neu"}})
                    .find("Stand feature/neu)") != std::string::npos);

    // From here on origin lacks HEAD, so the same call must switch to the bundle route, where the
    // bytes are the body and the order's fields are query parameters.
    Commit("neu.txt");
    dienst.Antworte("POST", "/api/bauauftraege/buendel", Antwort::Json(R"({"nr":6})"));
    EXPECT_EQ(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}}),
              "Bauauftrag 6 an mac angelegt (osx, Stand " + Kopf().substr(0, 10) +
                  ", als Bündel). Stand abfragen mit bau_stand.");
    const auto buendel = dienst.Anfragen("POST", "/api/bauauftraege/buendel").at(0);
    // Binary mode keeps the bytes as they were sent; a translated line break would damage the pack
    // inside. git then checks the bundle itself, including that the commits it builds on are
    // present.
    std::ofstream(basis / "b.bundle", std::ios::binary) << buendel.Inhalt;
    testgit::Git(repo, {"bundle", "verify", "-q", (basis / "b.bundle").string()});
    EXPECT_EQ(buendel.Abfrageparameter.at(3), (std::pair<std::string, std::string>{"stand", Kopf()}));
    // The commit at HEAD travels as HEAD: no temporary reference is left behind.
    EXPECT_TRUE(testgit::Git(repo, {"for-each-ref", "refs/steuerhof"}).empty());
}

// The requested commit is the parent of HEAD, so no branch tip names it. git bundles need a
// reference to carry, hence a temporary one under refs/steuerhof, which must be gone once the
// order is placed.
TEST_F(Bau, BuendelEinesAnderenCommitsRaeumtSeineReferenzAuf) {
    Commit("a.txt");
    const auto alt = Kopf();
    Commit("b.txt");
    dienst.Antworte("POST", "/api/bauauftraege/buendel", Antwort::Json(R"({"nr":7})"));
    const auto antwort = Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}, {"stand", alt}});
    EXPECT_TRUE(antwort.ends_with(", als Bündel). Stand abfragen mit bau_stand.")) << antwort;
    EXPECT_TRUE(testgit::Git(repo, {"for-each-ref", "refs/steuerhof"}).empty());
}

TEST_F(Bau, UnbekannterStandErreichtWederGitNochDienst) {
    // abc1234 has the form of a short hash but matches no commit here, so it is refused. A name
    // such as feature/neu, by contrast, is passed on as given in the test above.
    EXPECT_EQ(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}, {"stand", "abc1234"}}),
              "Stand abc1234 ist hier unbekannt oder mehrdeutig – bitte den vollen Hash, einen Zweig oder ein Tag "
              "angeben.");
    // git would read a value with leading dashes as an option, so it has to be turned away before
    // it reaches a command line.
    EXPECT_EQ(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}, {"stand", "--output=/tmp/x"}}),
              "Stand --output=/tmp/x ist hier unbekannt oder mehrdeutig – bitte den vollen Hash, einen Zweig oder "
              "ein Tag angeben.");
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(Bau, NichtAngebotenWartetUndVersuchtEinmalNeu) {
    // The first order is refused, the second accepted. Between them the offers are read twice,
    // because osx is missing in the first list and present in the second. The third scripted
    // answer would show up if the tool sent another order.
    dienst.AntworteNacheinander("POST", "/api/bauauftraege",
                                {Antwort::Text("osx nicht angeboten", 409), Antwort::Json(R"({"nr":8})"),
                                 Antwort::Text("osx nicht angeboten", 409)});
    dienst.AntworteNacheinander(
        "GET", "/api/angebote",
        {Antwort::Json(R"([{"rechner":"mac","vorschriften":["x"]}])"),
         Antwort::Json(R"([{"rechner":"mac","vorschriften":["osx"]}])")});
    EXPECT_TRUE(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}}).starts_with("Bauauftrag 8 an mac"));
    EXPECT_EQ(dienst.Anfragen("GET", "/api/angebote").size(), 2u);

    // Never offered within the wait: the refusal as it is, after one attempt only.
    dienst.Vergiss();
    // With 50 ms the wait runs out while the offer list stays empty, so no second order is sent.
    werkzeuge.Angebotsfrist = std::chrono::milliseconds(50);
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Text("osx nicht angeboten", 409));
    dienst.Antworte("GET", "/api/angebote", Antwort::Json("[]"));
    EXPECT_EQ(Rufe("bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}}),
              "Nicht angelegt: 409: osx nicht angeboten");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/bauauftraege").size(), 1u);
}

TEST_F(Bau, VorschriftenBehebenUndAbbrechen) {
    // The architecture is shown in lower case, and a computer with an empty list shows a dash
    // instead of disappearing.
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"mac","system":"osx","architektur":"Arm64","vorschriften":["a","b"]},)"
                                  R"({"rechner":"win","system":"windows","architektur":"X64","vorschriften":[]}])"));
    EXPECT_EQ(Rufe("vorschriften", JsonWert::object()), "mac (osx/arm64): a, b\nwin (windows/x64): –");
    EXPECT_EQ(Rufe("vorschriften", {{"rechner", "pi"}}), "pi bietet keine Bauvorschriften an.");
    // An empty list without a filter has its own sentence; with a filter, as just above, the
    // answer names the computer.
    dienst.Antworte("GET", "/api/angebote", Antwort::Json("[]"));
    EXPECT_EQ(Rufe("vorschriften", JsonWert::object()), "Kein Rechner bietet Bauvorschriften an.");
    // A refused list is the refusal, never "no computer".
    dienst.Antworte("GET", "/api/angebote", Antwort::Leer(403));
    EXPECT_TRUE(Rufe("vorschriften", JsonWert::object()).starts_with("Der Steuerhof-Dienst hat abgelehnt (403"));

    dienst.Vergiss();
    // An upper-case letter, 81 characters and an empty name each break the rule for names. The
    // count of zero afterwards proves that the check runs before the offers are read.
    for (const auto& name : {std::string("Docker"), std::string(81, 'a'), std::string("")})
        EXPECT_EQ(Rufe("pruefung_beheben", {{"rechner", "mac"}, {"pruefung", name}}), "Ungültiger Name der Prüfung.");
    EXPECT_EQ(dienst.Anzahl(), 0u);
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"mac","vorschriften":["a"]}])"));
    // mac is known but does not offer pruefung-beheben, so the tool explains that and places no
    // order.
    EXPECT_EQ(Rufe("pruefung_beheben", {{"rechner", "mac"}, {"pruefung", "docker-laeuft"}}),
              "mac kann nichts selbst beheben (Werkzeugpflege aus oder Fassung zu alt).");
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"mac","vorschriften":["pruefung-beheben"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":3})"));
    // Eighty characters is the longest name accepted, one less than the refused one above. Blanks
    // are trimmed before measuring: the argument has 82 characters and still passes.
    const auto lang = std::string(80, 'a');
    EXPECT_EQ(Rufe("pruefung_beheben", {{"rechner", "mac"}, {"pruefung", " " + lang + " "}}),
              "Auftrag 3 an mac: " + lang + " beheben. Stand mit bau_stand.");
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege")[0].Inhalt);
    EXPECT_EQ(gesendet["eingabe"], lang);
    EXPECT_EQ(gesendet["vorschrift"], "pruefung-beheben");

    // "88" reads as a number and goes straight into the path. "bs-9" does not, so the service is
    // first asked for the number behind it, and the 9 it returns is the order that gets cancelled.
    dienst.Antworte("POST", "/api/bauauftraege/88/abbrechen", Antwort::Json("{}"));
    EXPECT_EQ(Rufe("bau_abbrechen", {{"nr", "88"}}),
              "Bauauftrag 88 abgebrochen; der Helfer beendet den Lauf beim nächsten Nachsehen (etwa 15 Sekunden).");
    dienst.Antworte("GET", "/api/bauauftraege/nummer", Antwort::Json(R"({"nr":9})"));
    dienst.Antworte("POST", "/api/bauauftraege/9/abbrechen", Antwort::Text("schon zu Ende", 409));
    EXPECT_EQ(Rufe("bau_abbrechen", {{"nr", "bs-9"}}), "Nicht abgebrochen: 409: schon zu Ende");
    // The reference reaches the service unchanged; translating it is left to the service.
    EXPECT_EQ(dienst.Anfragen("GET", "/api/bauauftraege/nummer")[0].Abfrageparameter.at(0).second, "bs-9");
    // A refused reference lookup reaches the agent as the refusal.
    dienst.Antworte("GET", "/api/bauauftraege/nummer", Antwort::Leer(500));
    // "#9" is no number for the tool either, so it takes the lookup route, and the failed lookup
    // ends the call.
    const auto abgelehnt = Rufe("bau_abbrechen", {{"nr", "#9"}});
    EXPECT_TRUE(abgelehnt.starts_with("Der Steuerhof-Dienst hat abgelehnt (500")) << abgelehnt;
}

TEST_F(Bau, StandZeigtDauerErgebnisseAuswertungUndProtokoll) {
    // Builds eight results, of which e2 is marked as deleted in the service. Each is 1023 bytes,
    // which gives 0 KB because sizes are rounded down to whole kilobytes.
    std::string ergebnisse;
    for (int i = 1; i <= 8; ++i)
        ergebnisse += std::string(i > 1 ? "," : "") + R"({"name":"e)" + std::to_string(i) +
                      R"(.zip","groesse":1023,"sha256":"x","geloescht":)" + (i == 2 ? "true" : "false") + "}";
    // Start and end are 25 hours apart across midnight, so the duration must read 25:00:00 and not
    // one day. The log mixes line endings and ends with empty lines.
    dienst.Antworte("GET", "/api/bauauftraege/4",
                    Antwort::Json(R"({"nr":4,"projekt":"o/r","anRechner":"mac","vorschrift":"osx","zustand":"Rot",)"
                                  R"("begonnen":"2026-01-01T00:00:00Z","beendet":"2026-01-02T01:00:00Z",)"
                                  R"("protokoll":"a\r\nb\n\nc\nd\ne\nf\n\n","ergebnisse":[)" +
                                  ergebnisse +
                                  R"(],"auswertung":{"bestanden":3,"rot":1,"uebersprungen":0,)"
                                  R"("rote":[{"name":"T1","meldung":"kaputt\nweiter"}]}})"));
    // For bau_stand the file's presence is enough: neither its size nor its content fits the
    // listed entry, yet it is shown with its path. Comparing checksums is the business of
    // ergebnis_holen.
    std::ofstream(repo / "e1.zip") << "da";
    const auto antwort = Rufe("bau_stand", {{"nr", 4}});
    // Six of the eight results are listed. The evaluation takes the place of the log, and a failed
    // test contributes just the first line of its message, so "weiter" is missing.
    EXPECT_EQ(antwort, "Bauauftrag 4: osx auf mac, Rot, Dauer 25:00:00.\n- e1.zip (0 KB) → " + (repo / "e1.zip").string() +
                           "\n- e2.zip (0 KB) (abgeholt)\n"
                           "- e3.zip (0 KB) (wartet auf Abholen; sofort mit ergebnis_holen)\n"
                           "- e4.zip (0 KB) (wartet auf Abholen; sofort mit ergebnis_holen)\n"
                           "- e5.zip (0 KB) (wartet auf Abholen; sofort mit ergebnis_holen)\n"
                           "- e6.zip (0 KB) (wartet auf Abholen; sofort mit ergebnis_holen)\n"
                           "rot: 3 bestanden · 1 rot · 0 übersprungen\n- T1: kaputt");
    // With zeilen the log end shows despite the evaluation, empty lines kept.
    EXPECT_TRUE(Rufe("bau_stand", {{"nr", 4}, {"zeilen", "6"}}).ends_with("Protokoll-Ende:\nb\n\nc\nd\ne\nf"));
    // Nothing is scripted for order 77, so this is the answer for an order the service does not
    // deliver.
    EXPECT_EQ(Rufe("bau_stand", {{"nr", 77}}), "Bauauftrag 77 nicht gefunden.");

    // A new order that never began: no duration, and the reasons it waits.
    dienst.Antworte("GET", "/api/bauauftraege/5",
                    Antwort::Json(R"({"nr":5,"projekt":"o/r","anRechner":"mac","vorschrift":"osx","zustand":"Neu",)"
                                  R"("angelegt":"2026-01-01T00:00:00Z"})"));
    // For the state Neu the tool adds why the order is still waiting; the order list and the
    // offers are scripted as empty for that section.
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/angebote", Antwort::Json("[]"));
    const auto neu = Rufe("bau_stand", {{"nr", 5}});
    EXPECT_TRUE(neu.starts_with("Bauauftrag 5: osx auf mac, Neu, Dauer –.\nWarum Neu:")) << neu;
}

TEST_F(Bau, StandZeigtDieAntwortEinesKiAuftrags) {
    // A rule beginning with ki- is an agent's order. Its answer file is shown in place of the log,
    // and without a start time the duration is a dash.
    dienst.Antworte("GET", "/api/bauauftraege/6",
                    Antwort::Json(R"({"nr":6,"projekt":"o/r","anRechner":"mac","vorschrift":"ki-claude",)"
                                  R"("zustand":"Fertig","protokoll":"nicht zeigen"})"));
    fs::create_directories(repo / "artefakte/steuerhof/6");
    // The file lies in the folder named after the order number. Of its 30 lines the first 12 are
    // shown, from the beginning, unlike a log, which is shown from its end.
    std::ofstream(repo / "artefakte/steuerhof/6/antwort.md") << Zeilen(30) << "\r\n";
    EXPECT_EQ(Rufe("bau_stand", {{"nr", 6}}), "Bauauftrag 6: ki-claude auf mac, Fertig, Dauer –.\nAntwort:\n" + Zeilen(12));
}

TEST_F(Bau, ErgebnisHolenPrueftDieSummeVorDemLoeschen) {
    // The checksum belongs to this content, so a test can deliver right or wrong bytes under the
    // same listed sum.
    const std::string inhalt = "PK-inhalt";
    const auto sha = plattform::Sha256Hex(inhalt);
    dienst.Antworte("GET", "/api/bauauftraege/4",
                    Antwort::Json(R"({"nr":4,"anRechner":"mac","vorschrift":"osx","zustand":"Fertig","ergebnisse":[)"
                                  R"({"name":"bin/x/a.zip","groesse":2048,"sha256":")" + sha + R"("},)"
                                  R"({"name":"b.trx","groesse":1,"sha256":"00","geloescht":true}]})"));
    // The header states the right checksum while the body is different. The tool must therefore
    // hash the bytes it received and not believe the header.
    dienst.Antworte("GET", "/api/bauauftraege/4/ergebnisse/*",
                    Antwort::Text("falsch").MitKopfzeile("X-Sha256", sha));
    // The relative ziel is resolved against the repository. b.trx is already deleted in the
    // service and absent here, so it gets a line but no download.
    EXPECT_EQ(Rufe("ergebnis_holen", {{"nr", 4}, {"ziel", "out"}}),
              "Bauauftrag 4: osx auf mac, Fertig.\n- bin/x/a.zip: Prüfsumme stimmt nicht – verworfen, liegt weiter im "
              "Dienst.\n- b.trx: nicht mehr im Dienst (abgeholt oder abgelaufen) und nicht hier.");
    // A failed check leaves no file behind, and without a DELETE the result can still be fetched
    // again.
    EXPECT_FALSE(fs::exists(repo / "out/a.zip"));
    EXPECT_TRUE(dienst.Anfragen("DELETE", "/api/bauauftraege/4/ergebnisse/bin/x/a.zip").empty());

    dienst.Antworte("GET", "/api/bauauftraege/4/ergebnisse/*", Antwort::Text(inhalt).MitKopfzeile("X-Sha256", sha));
    dienst.Antworte("DELETE", "/api/bauauftraege/4/ergebnisse/*", Antwort::Leer(200));
    // The filter is trimmed, ignores case and matches the last part of bin/x/a.zip. That last part
    // is also the local name, so the file lands directly in out. 2048 bytes give 2 KB.
    EXPECT_EQ(Rufe("ergebnis_holen", {{"nr", 4}, {"ziel", "out"}, {"name", " A.ZIP"}}),
              "Bauauftrag 4: osx auf mac, Fertig.\n- bin/x/a.zip (2 KB) → " + (repo / "out/a.zip").string());
    EXPECT_EQ(plattform::Datei::LiesText(repo / "out/a.zip"), inhalt);
    // The service copy is deleted once, after the verified file is in place; the other order could
    // lose the result.
    EXPECT_EQ(dienst.Anfragen("DELETE", "/api/bauauftraege/4/ergebnisse/bin/x/a.zip").size(), 1u);
    // The right file already there: nothing fetched, nothing deleted.
    dienst.Vergiss();
    // Vergiss drops the recorded requests but keeps the scripted answers, so order 4 is still
    // served. The local file already has the listed checksum, which makes a download unnecessary.
    EXPECT_TRUE(Rufe("ergebnis_holen", {{"nr", 4}, {"ziel", "out"}, {"name", "a.zip"}}).ends_with(": liegt schon da → " + (repo / "out/a.zip").string()));
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/bauauftraege/4/ergebnisse/bin/x/a.zip").empty());
    EXPECT_TRUE(dienst.Anfragen("DELETE", "/api/bauauftraege/4/ergebnisse/bin/x/a.zip").empty());
    EXPECT_EQ(Rufe("ergebnis_holen", {{"nr", 4}, {"name", "nix"}}), "Bauauftrag 4 (Fertig) hat kein Ergebnis mit „nix“.");
}

TEST_F(Bau, ErgebnisMitZielBleibtImOrdner) {
    // In the first name the last part is ".." itself. The second, once the JSON escape is
    // resolved, is a/..\x.zip, where a backslash does the separating. Either could leave the
    // target folder, so the whole call is refused.
    for (const auto& name : {std::string("a/.."), std::string("a/..\\\\x.zip")}) {
        dienst.Antworte("GET", "/api/bauauftraege/4",
                        Antwort::Json(R"({"nr":4,"anRechner":"mac","vorschrift":"osx","zustand":"Laeuft","ergebnisse":[)"
                                      R"({"name":")" + name + R"(","groesse":1,"sha256":"00"}]})"));
        EXPECT_TRUE(Rufe("ergebnis_holen", {{"nr", 4}, {"ziel", "out"}}).starts_with("Ungültiger Ergebnisname: ")) << name;
    }
    // Every recorded request is for the order itself, so the refusal comes before any result is
    // downloaded.
    for (const auto& a : dienst.Anfragen()) EXPECT_EQ(a.Pfad, "/api/bauauftraege/4");
    dienst.Antworte("GET", "/api/bauauftraege/4",
                    Antwort::Json(R"({"nr":4,"anRechner":"mac","vorschrift":"osx","zustand":"Laeuft"})"));
    // The key ergebnisse is missing altogether here; that counts as no results, and the state adds
    // that the order is still running.
    EXPECT_EQ(Rufe("ergebnis_holen", {{"nr", 4}}), "Bauauftrag 4 (Laeuft) hat keine Ergebnisse – er läuft noch.");
}

TEST_F(Bau, FaehigkeitUndKiVorrang) {
    // The second computer is the one with the matching rule, so the choice has to follow the
    // offers and not the order of the list.
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"a","vorschriften":["osx"]},{"rechner":"b","vorschriften":["faehigkeit-text-lokal"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":12})"));
    // The ability may be named with or without its prefix; the answer shows the short form both
    // times.
    for (const auto* name : {"faehigkeit-text-lokal", "text-lokal"})
        EXPECT_EQ(Rufe("faehigkeit_auftrag", {{"faehigkeit", name}, {"eingabe", " Hallo "}}),
                  "Auftrag 12 an b angelegt (text-lokal). Antwort mit bau_stand 12; die Datei kommt nach "
                  "artefakte/steuerhof/12/antwort.md.");
    // Index 1 is the call with the short name, which shows that the prefix was added before
    // sending. The input keeps its outer blanks, since it is the user's text and not a name.
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege")[1].Inhalt);
    EXPECT_EQ(gesendet["vorschrift"], "faehigkeit-text-lokal");
    EXPECT_EQ(gesendet["eingabe"], " Hallo ");
    EXPECT_EQ(Rufe("faehigkeit_auftrag", {{"faehigkeit", "bild"}, {"eingabe", "x"}}),
              "Kein Rechner bietet die Fähigkeit bild an.");

    // No stored list: the default; a set list is read back.
    dienst.Antworte("GET", "/api/ki-vorrang", Antwort::Leer(404));
    EXPECT_EQ(Rufe("ki_vorrang", JsonWert::object()), modell::KiVorrang::Text(modell::KiVorrang::Vorgabe()));
    dienst.Antworte("POST", "/api/ki-vorrang", Antwort::Leer(403));
    EXPECT_EQ(Rufe("ki_vorrang", {{"liste", "leer"}}),
              "Nicht gesetzt: nur Admin darf die KI-Vorrang-Liste ändern (Verwaltung, Reiter „KI-Vorrang“).");
    // The word leer is translated into an empty JSON list.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/ki-vorrang").back().Inhalt, "[]");
    // The service wraps its reason in a JSON string; the quotes are removed before it is shown.
    dienst.Antworte("POST", "/api/ki-vorrang", Antwort::Text("\"zu lang\"", 400));
    EXPECT_EQ(Rufe("ki_vorrang", {{"liste", "leer"}}), "Nicht gesetzt: zu lang");
    dienst.Antworte("POST", "/api/ki-vorrang", Antwort::Leer(200));
    // After setting, the tool reads the list back and shows what the service now holds.
    dienst.Antworte("GET", "/api/ki-vorrang", Antwort::Json("[]"));
    EXPECT_EQ(Rufe("ki_vorrang", {{"liste", "leer"}}), modell::KiVorrang::Text({}));
    dienst.Antworte("GET", "/api/ki-vorrang", Antwort::Leer(500));
    EXPECT_TRUE(Rufe("ki_vorrang", JsonWert::object()).starts_with("Der Steuerhof-Dienst hat abgelehnt (500"));
}

TEST_F(Bau, KiAngebotHaeltDieFaehigkeitenGanz) {
    // The block for codex is in place before any computer has reported an agent. A block alone, or
    // a report without kis, does not count as an offer.
    dienst.Antworte("GET", "/api/ki/freigaben", Antwort::Json(R"([{"rechner":"a","ki":"codex","erlaubt":false}])"));
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json(R"([{"rechner":"leer"}])"));
    EXPECT_EQ(Rufe("ki_angebot", JsonWert::object()),
              "Noch kein Rechner hat seine KI gemeldet (die Helfer melden sie mit den Werkzeugen, alle 30 Minuten; ab "
              "Steuerhof 2.3.0.42).");
    // Thirteen models are one more than a line shows: m1 to m12 appear, and the ellipsis stands
    // for the last.
    std::string modelle;
    for (int i = 1; i <= 13; ++i) modelle += std::string(i > 1 ? "," : "") + "\"m" + std::to_string(i) + "\"";
    // The three agents cover the three kinds of line: claude may also do work, codex lacks arbeit
    // and can just answer questions, and ollama carries a hint that makes it unusable.
    std::string kis = R"({"name":"claude","anzeige":"Claude Code","art":"abo","fassung":"2.1","arbeit":true,"modelle":[)" +
                      modelle + R"(]},{"name":"codex","anzeige":"Codex","art":"abo"},)"
                      R"({"name":"ollama","anzeige":"Ollama","art":"lokal","hinweis":"aus"})";
    std::string meldungen = "[";
    // Ten computers, a followed by nine times b, with one heading and three agents each would fill
    // 40 lines, far beyond the limit.
    for (int i = 0; i < 10; ++i) meldungen += std::string(i ? "," : "") + R"({"rechner":")" + std::string(i ? "b" : "a") + R"(","kis":[)" + kis + "]}";
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json(meldungen + "]"));
    const auto antwort = Rufe("ki_angebot", JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "a:");
    EXPECT_EQ(zeilen[1], "- claude (Claude Code 2.1, abo): frage + arbeit · Modelle: m1, m2, m3, m4, m5, m6, m7, m8, m9, "
                         "m10, m11, m12 …");
    // The block names computer a, so codex is blocked there and still available at b, as index 6
    // shows.
    EXPECT_EQ(zeilen[2], "- codex (Codex, abo): GESPERRT (Ulbo)");
    EXPECT_EQ(zeilen[3], "- ollama (Ollama, lokal): nicht nutzbar: aus");
    EXPECT_EQ(zeilen[6], "- codex (Codex, abo): nur frage");
    EXPECT_EQ(zeilen[11], "Fähigkeiten (feste Reihenfolge der Wahl ohne ki, nach der KI-Vorrang-Liste aus ki_vorrang):");
}

TEST_F(Bau, KiAuftragPrueftWaehltUndLegtAn) {
    // art must be lower case. The second call repeats the wrong art but gets the message about
    // thema, so thema is checked first. The third text is one character over the limit. None of
    // these calls reaches the service.
    EXPECT_EQ(Rufe("ki_auftrag", {{"auftrag", "x"}, {"art", "Frage"}}), "art ist frage oder arbeit.");
    EXPECT_EQ(Rufe("ki_auftrag", {{"auftrag", "x"}, {"art", "Frage"}, {"thema", " "}}), "thema ist Musik/Video oder keins.");
    EXPECT_EQ(Rufe("ki_auftrag", {{"auftrag", std::string(18001, 'a')}, {"art", "frage"}}),
              "Der Auftrag ist länger als 18000 Zeichen.");
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // The choice of an agent draws on quotas, blocks, the priority list, chats and reported tools,
    // so all of them need an answer even when it is empty.
    dienst.Antworte("GET", "/api/kontingente", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/ki/freigaben", Antwort::Json(R"([{"rechner":"win","ki":"claude","erlaubt":false}])"));
    dienst.Antworte("GET", "/api/ki-vorrang", Antwort::Leer(404));
    dienst.Antworte("GET", "/api/chats", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json("[]"));
    // Unlike art, thema is accepted in any case. The input is valid now, and the call fails
    // because no computer has reported an agent.
    EXPECT_EQ(Rufe("ki_auftrag", {{"auftrag", "x"}, {"art", "frage"}, {"thema", "KEINS"}}),
              "Keine passende KI frei (noch kein Rechner hat seine KI gemeldet).");
    dienst.Antworte("GET", "/api/werkzeuge",
                    Antwort::Json(R"([{"rechner":"mac","kis":[{"name":"agy","anzeige":"Antigravity","art":"abo",)"
                                  R"("arbeit":true,"modelle":["gemini-4-carbon","gemini-4-neon"]}]}])"));
    dienst.Antworte("POST", "/api/bauauftraege/ki", Antwort::Json(R"({"nr":30})"));
    // No thema is given; the topic is recognised from the words in the order text. That leads to
    // the priority list for music and video, where agy takes first place with the first of its two
    // models.
    const auto antwort = Rufe("ki_auftrag", {{"auftrag", "Ein Musik-Video schneiden"}, {"art", "frage"}, {"stand", "main"}});
    EXPECT_TRUE(antwort.ends_with(" Gewählt: KI-Vorrang Platz 1 (für Musik/Video): agy mit gemini-4-carbon.")) << antwort;
    EXPECT_TRUE(antwort.starts_with("KI-Auftrag 30 an agy auf mac (frage, gemini-4-carbon")) << antwort;
    // A question needs no working copy, so the given stand is ignored: it is missing from the
    // answer and sent as an empty text.
    EXPECT_EQ(antwort.find(", Stand "), std::string::npos);
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege/ki").at(0).Inhalt);
    EXPECT_EQ(gesendet["vorschrift"], "ki-agy");
    EXPECT_EQ(gesendet["stand"], "");

    // A named computer where the operator blocked the agent files nothing.
    EXPECT_EQ(Rufe("ki_auftrag", {{"ki", "claude"}, {"rechner", "win"}, {"auftrag", "x"}, {"art", "frage"}}),
              "Nicht angelegt: claude auf win: von Ulbo gesperrt.");
    // The model is checked against those agy reported, and the refusal lists the valid ones.
    EXPECT_EQ(Rufe("ki_auftrag", {{"ki", "agy"}, {"modell", "opus"}, {"auftrag", "x"}, {"art", "frage"}}),
              "Nicht angelegt: agy bietet das Modell opus nicht an. Gültig: gemini-4-carbon, gemini-4-neon.");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/bauauftraege/ki").size(), 1u);

    // Work from an unpushed commit travels as a bundle to the chat's own computer first.
    Commit("arbeit.txt");
    // mac comes first in the list, yet pc1 is to be chosen, because it is the computer the chat
    // itself runs on.
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"mac","vorschriften":["ki-claude"]},)"
                                                          R"({"rechner":"pc1","vorschriften":["ki-claude"]}])"));
    // Work starts from HEAD when no stand is given, and it returns a patch besides the answer, so
    // two files are announced.
    EXPECT_EQ(Rufe("ki_auftrag", {{"ki", "claude"}, {"auftrag", "x"}, {"art", "arbeit"}}),
              "KI-Auftrag 30 an claude auf pc1 (arbeit, Stand " + Kopf().substr(0, 10) +
                  ", als Bündel). Antwort mit bau_stand 30; Dateien nach artefakte/steuerhof/30/antwort.md und "
                  "artefakte/steuerhof/30/aenderungen.patch.");
    // For agent orders the bundle is a field of the JSON body, not a request of its own as with
    // bauen_auf.
    EXPECT_FALSE(JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege/ki").back().Inhalt)["buendel"].is_null());
}

// Adds what zweig_holen needs: a bundle from another computer and a finished order that offers it.
// Buendel has to run before spitze is used, and once per test, as git does not clone into a folder
// that already has content.
class Zweig : public Bau {
protected:
    // A bundle of feature/x one commit beyond origin/main, made in a clone as the other computer would.
    std::string Buendel() {
        // A separate clone keeps the new commit out of repo, so its arrival there can only come
        // from the bundle.
        const auto dort = basis / "dort";
        testgit::Git(basis, {"clone", "-q", (basis / "origin.git").string(), dort.string()});
        testgit::Git(dort, {"switch", "-q", "-c", "feature/x"});
        std::ofstream(dort / "x.txt") << "x";
        testgit::Git(dort, {"add", "."});
        testgit::Git(dort, {"commit", "-q", "-m", "x"});
        // ^origin/main leaves out what origin already has. The bundle holds the one new commit and
        // requires its parent, which repo has as well.
        testgit::Git(dort, {"bundle", "create", "-q", (basis / "z.bundle").string(), "refs/heads/feature/x",
                            "^origin/main"});
        spitze = std::string(plattform::Text::Getrimmt(testgit::Git(dort, {"rev-parse", "HEAD"})));
        return plattform::Datei::LiesText(basis / "z.bundle");
    }
    // Scripts order 21 as finished, with the checksum of the given bytes. The log is pasted into
    // the JSON unchanged, so it must already be escaped: the \n in the raw default text are JSON
    // escapes and give the lines a, an empty one, b, c and d.
    void Fertig(const std::string& bytes, const std::string& protokoll = R"(a\n\nb\nc\nd)") {
        dienst.Antworte("GET", "/api/bauauftraege/21",
                        Antwort::Json(R"({"nr":21,"anRechner":"mac","vorschrift":"zweig-senden","stand":"feature/x",)"
                                      R"("zustand":"Fertig","protokoll":")" + protokoll + R"(","ergebnisse":[)"
                                      R"({"name":"zweig.bundle","sha256":")" + plattform::Sha256Hex(bytes) + R"("}]})"));
    }
    // The commit at the tip of the bundled branch, set by Buendel.
    std::string spitze;
};

TEST_F(Zweig, HoltDasBuendelNurVorwaerts) {
    const auto bytes = Buendel();
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"mac","vorschriften":["zweig-senden"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":21})"));
    // This log line is what triggers the warning about uncommitted changes at the end of the
    // expected answer.
    Fertig(bytes, "[Steuerhof] Achtung: ungesicherte Änderungen: a.txt");
    dienst.Antworte("GET", "/api/bauauftraege/21/ergebnisse/zweig.bundle",
                    Antwort::Text(bytes).MitKopfzeile("X-Sha256", plattform::Sha256Hex(bytes)));
    dienst.Antworte("DELETE", "/api/bauauftraege/21/ergebnisse/zweig.bundle", Antwort::Leer(200));
    // The origin/ prefix is dropped, so the order and the local branch are both called feature/x.
    // One commit over origin/main is exactly the one made in the clone.
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "origin/feature/x"}}),
              "feature/x von mac eingespielt (Spitze " + spitze.substr(0, 10) +
                  ", 1 Commit(s) über origin/main). Weiter z. B. mit git worktree add <ordner> feature/x. Achtung: "
                  "dort liegen ungesicherte Änderungen, die nicht mitkamen (siehe Protokoll).");
    EXPECT_EQ(std::string(plattform::Text::Getrimmt(testgit::Git(repo, {"rev-parse", "refs/heads/feature/x"}))), spitze);
    EXPECT_EQ(JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege")[0].Inhalt)["stand"], "feature/x");
    // The bundle is deleted in the service after the import has succeeded; the second half of the
    // test shows that it stays when the import fails.
    EXPECT_EQ(dienst.Anfragen("DELETE", "/api/bauauftraege/21/ergebnisse/zweig.bundle").size(), 1u);

    // A diverging local branch stays as it is; the bundle stays in the service.
    testgit::Git(repo, {"branch", "-f", "feature/x", "main"});
    // The branch is reset to main and given a commit of its own, so neither tip contains the other
    // and a fast-forward is impossible.
    testgit::Git(repo, {"switch", "-q", "feature/x"});
    Commit("eigen.txt");
    const auto eigen = Kopf();
    // git refuses to fetch into a branch that is checked out. Switching away makes sure that the
    // divergence is the reason for the failure.
    testgit::Git(repo, {"switch", "-q", "main"});
    dienst.Vergiss();
    // With nr the tool takes up the existing order 21 and places no new one; the leading blank is
    // accepted.
    EXPECT_TRUE(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "feature/x"}, {"nr", " 21"}})
                    .starts_with("feature/x nicht eingespielt: git fetch aus dem Bündel misslang"));
    EXPECT_EQ(std::string(plattform::Text::Getrimmt(testgit::Git(repo, {"rev-parse", "refs/heads/feature/x"}))), eigen);
    EXPECT_TRUE(dienst.Anfragen("DELETE", "/api/bauauftraege/21/ergebnisse/zweig.bundle").empty());
}

TEST_F(Zweig, PrueftNameSummeUndAuftrag) {
    // main is excluded by name and a/../b by its form. Together with the own computer and the
    // invalid nr below, these cases are settled before a single request, as the count confirms.
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "main"}}),
              "Ungültiger Zweig „main“ (nicht main, keine Referenz, nur A-Z a-z 0-9 . _ / -).");
    EXPECT_TRUE(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "a/../b"}}).starts_with("Ungültiger Zweig „a/../b“"));
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "pc1"}, {"zweig", "f"}}),
              "f soll von diesem Rechner (pc1) kommen – hier genügt git branch/worktree; zweig_holen ist für andere "
              "Rechner.");
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "f"}, {"nr", "x"}}), "nr ist keine Zahl.");
    EXPECT_EQ(dienst.Anzahl(), 0u);

    const auto bytes = Buendel();
    Fertig(bytes);
    // Header and body agree with each other but not with the checksum listed in the order. The
    // listed sum decides, so a consistent but different download is still rejected.
    dienst.Antworte("GET", "/api/bauauftraege/21/ergebnisse/zweig.bundle",
                    Antwort::Text("anders").MitKopfzeile("X-Sha256", plattform::Sha256Hex("anders")));
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "feature/x"}, {"nr", "21"}}),
              "Bündel aus Auftrag 21: Prüfsumme stimmt nicht – nichts eingespielt.");
    // A rejected bundle must not leave a branch behind.
    EXPECT_TRUE(testgit::Git(repo, {"branch", "--list", "feature/x"}).empty());
    // Download gone and no local branch: the last three log lines.
    dienst.Antworte("GET", "/api/bauauftraege/21/ergebnisse/zweig.bundle", Antwort::Leer(404));
    // From the default log the last three lines, b, c and d, are joined by blanks.
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "feature/x"}, {"nr", "21"}}),
              "Auftrag 21 ist fertig, aber feature/x liegt hier nicht (das Bündel ist schon abgeholt – vom Helfer "
              "eines anderen Ordners?). b c d");
    // Order 22 exists but has a different rule, so its number is not accepted for a branch
    // transfer.
    dienst.Antworte("GET", "/api/bauauftraege/22", Antwort::Json(R"({"nr":22,"vorschrift":"osx","zustand":"Laeuft"})"));
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "f"}, {"nr", "22"}}), "Kein zweig_holen-Auftrag 22.");
    dienst.Antworte("GET", "/api/bauauftraege/23",
                    Antwort::Json(R"({"nr":23,"anRechner":"mac","vorschrift":"zweig-senden","stand":"f","zustand":"Laeuft"})"));
    // The order never leaves the state Laeuft, so the wait of 30 ms, polled every 10 ms, has to
    // run out. The answer then gives the call that resumes it, with nr=23, so that no second order
    // is needed.
    werkzeuge.Zweigfrist = std::chrono::milliseconds(30);
    werkzeuge.Zweigtakt = std::chrono::milliseconds(10);
    EXPECT_EQ(Rufe("zweig_holen", {{"rechner", "mac"}, {"zweig", "f"}, {"nr", "23"}}),
              "Auftrag 23 an mac läuft noch (Laeuft; schläft der Rechner?). Später nachsehen: zweig_holen rechner=mac "
              "zweig=f nr=23.");
}

}  // namespace
}  // namespace orvane::mcp
