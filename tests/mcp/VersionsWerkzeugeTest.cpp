/*
 * Checks the tools that register a state for a product version, report it built or delivered, and
 * show or trigger versions. Calls run through Rufe against a scripted service and a real
 * repository with its own bare origin. Registration goes in a fixed direction: arguments and
 * session, then the commit compared with origin/main, then the service's current state, and last
 * the POST whose reply becomes the answer. Many tests therefore also count the requests, to prove
 * that a refusal came early enough.
 */
#include "mcp/werkzeuge/VersionsWerkzeuge.h"

#include <gtest/gtest.h>

#include <fstream>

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

// At the start of a test HEAD and origin/main are the same commit. A test moves HEAD ahead with
// Commit and catches origin up again with a push.
class Versionen : public ::testing::Test {
protected:
    // repo already exists here, because its member initialiser creates it before this body runs.
    // The 204 is the default for a service that knows no version yet; tests replace it by setting
    // a new reply for the same path.
    Versionen() {
        testgit::Git(basis, {"init", "-q", "--bare", "-b", "main", "origin.git"});
        testgit::Git(repo, {"remote", "add", "origin", (basis / "origin.git").string()});
        testgit::Git(repo, {"push", "-q", "origin", "main"});
        testgit::Git(repo, {"fetch", "-q", "origin"});
        dienst.Antworte("GET", "/api/versionen", Antwort::Leer(204));
    }

    std::string Rufe(std::string_view name, const JsonWert& argumente) {
        return testruf::Rufe(werkzeuge, name, argumente);
    }
    // Trimmed because git ends the hash with a line break, which would break comparisons with JSON
    // values and answer texts.
    std::string Kopf() { return std::string(plattform::Text::Getrimmt(testgit::Git(repo, {"rev-parse", "HEAD"}))); }
    // The name serves as file, content and message, so a new name is needed for each commit in a
    // test. Nothing is pushed, so origin/main stays behind.
    void Commit(const std::string& datei) {
        std::ofstream(repo / datei) << datei;
        testgit::Git(repo, {"add", "."});
        testgit::Git(repo, {"commit", "-q", "-m", datei});
    }
    // at throws when fewer requests were sent, so a missing POST fails the test at once.
    JsonWert Gesendet(std::string_view pfad, std::size_t i = 0) {
        return JsonWert::parse(dienst.Anfragen("POST", pfad).at(i).Inhalt);
    }

    // The declaration order is needed: basis reads temp, repo lies below basis, kunde takes the
    // address of dienst, and werkzeuge takes kunde.
    attrappen::TempOrdner temp;
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path repo = testgit::NeuesRepo(basis / "repo");
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // The tools read this member at call time through the lambda below, so a test can clear it
    // after they have been built.
    std::optional<std::string> sitzung = "0ddf3514-aaaa";
    // The lambdas hold this, which works because the tools are a member and end with the fixture.
    // The chat's folder does not exist on purpose: the repository is found through the last
    // function.
    VersionsWerkzeuge werkzeuge{kunde,
                                ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                        .Sitzung = [this](std::stop_token) { return sitzung; },
                                        .Rechner = "pc1",
                                        .Ordner = "/nirgends"},
                                [this](std::stop_token) { return std::optional<std::string>(repo.string()); }};
};

// Each call breaks one rule, and the closing count of zero shows that none of them reached the
// service, not even to read the state. The missing session is tried with 2.3, which also shows
// that two parts are enough for a version number.
TEST_F(Versionen, AnmeldenPrueftArgumenteVorGitUndDienst) {
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "a b"}}),
              "produkt fehlt oder ungültig (Buchstaben, Ziffern, . _ -).");
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}, {"fassung", "2.3.x"}}),
              "fassung „2.3.x“ ist keine Nummer wie 2.3.0.117.");
    // An option-like commit never reaches git.
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}, {"commit", "--output=x"}}),
              "Commit „--output=x“ ist hier unbekannt.");
    EXPECT_FALSE(fs::exists(repo / "x"));
    sitzung.reset();
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}, {"fassung", "2.3"}}),
              "Sitzung unbekannt: läuft der Steuerhof-Helfer?");
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

// After the push origin/main is neu, whose parent is alt. Registering alt would build without the
// newer commit, so it is refused before the service is asked. Both hashes are shown with 12
// characters.
TEST_F(Versionen, AnmeldenLehntEinenStandHinterOriginMainAb) {
    const auto alt = Kopf();
    Commit("neu.txt");
    testgit::Git(repo, {"push", "-q", "origin", "main"});
    const auto neu = Kopf();
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}, {"commit", alt}}),
              "ABGELEHNT: Dein Stand " + alt.substr(0, 12) + " enthält origin/main (" + neu.substr(0, 12) +
                  ") nicht – er ist älter oder geht auseinander. Erst nachführen (und pushen), dann anmelden.");
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(Versionen, AnmeldenMeldetEnthalteneStaendeUndDenEigenenZweig) {
    const auto basisStand = Kopf();
    Commit("eigen.txt");
    const auto stand = Kopf();
    // Three commits are offered for comparison: the parent of HEAD, one that this repository does
    // not know, and HEAD itself. Only the parent is truly contained, so enthaelt lists that one
    // and enthaltenIn stays empty.
    dienst.Antworte("GET", "/api/versionen",
                    Antwort::Json(R"({"produkt":"P","letzterCommit":")" + plattform::Text::Klein(basisStand) +
                                  R"(","mitfahrer":[{"chat":"c","commit":"abcdef1234567"}],
                                     "wartend":[{"chat":"d","commit":")" + stand + R"("}]})"));
    dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Json(R"({"art":"Bauen","text":"2.3.0.118"})"));
    // No commit is given, so HEAD is registered. It has not been pushed, which adds the paragraph
    // about the own branch to the answer.
    const auto antwort =
        Rufe("version_anmelden", {{"produkt", " P "}, {"fassung", " 2.3.0.118 "}, {"pausieren", "true"}});
    EXPECT_EQ(antwort, "BAUEN: 2.3.0.118\nDein Stand " + stand.substr(0, 12) +
                           " liegt noch nicht auf origin (eigener Zweig): Fassung dort setzen, testen und bauen "
                           "(bauen_auf nimmt ihn als Git-Bündel mit); erst am Ende main_sperren, Merge, Push, Tag, "
                           "Ausliefern, main_freigeben. Ändert der Merge den Commit (Rebase), version_erstellt mit "
                           "commit=<Tag>.");
    const auto body = Gesendet("/api/versionen/anmelden");
    EXPECT_EQ(body["produkt"], "P");
    EXPECT_EQ(body["commit"], stand);
    EXPECT_EQ(body["sitzung"], "0ddf3514-aaaa");
    EXPECT_EQ(body["fassung"], "2.3.0.118");
    // The state itself and an unknown commit go to neither list.
    EXPECT_EQ(body["enthaelt"], JsonWert::array({basisStand}));
    EXPECT_EQ(body["enthaltenIn"], JsonWert::array());
    EXPECT_EQ(body["pausieren"], true);

    // "True" is not the literal text; a pushed state gets no own-branch line.
    testgit::Git(repo, {"push", "-q", "origin", "main"});
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}, {"pausieren", "True"}}), "BAUEN: 2.3.0.118");
    EXPECT_EQ(Gesendet("/api/versionen/anmelden", 1)["pausieren"], false);
}

// Riding along with another build makes the given task wait for the version's own waiting task.
// The tool reads the task's extra data, adds the entry and writes everything back, so that fields
// such as fertig survive.
TEST_F(Versionen, MitfahrenLaesstDieAufgabeEinmalWarten) {
    dienst.Antworte("POST", "/api/versionen/anmelden",
                    Antwort::Json(R"({"art":"Mitfahren","text":"kommt mit 2.3.0.117",
                                      "warteaufgabe":"AU.Steuerhof-2.3.0.117"})"));
    // The second reply already contains the waiting task. The repeated call still writes, but the
    // list keeps two entries instead of gaining a duplicate.
    dienst.AntworteNacheinander(
        "GET", "/api/aufgaben/zusatz",
        {Antwort::Json(R"({"projekt":"o/r","kennung":"A.12","fertig":"grün","braucht":["A.3"]})"),
         Antwort::Json(R"({"projekt":"o/r","kennung":"A.12","braucht":["A.3","AU.Steuerhof-2.3.0.117"]})")});
    dienst.Antworte("POST", "/api/aufgaben/zusatz", Antwort::Leer(200));
    const auto erwartet = "MITFAHREN: kommt mit 2.3.0.117\nA.12 wartet auf AU.Steuerhof-2.3.0.117. Beende jetzt "
                          "deinen Zug: der Steuerhof weckt dich, sobald die Fassung erstellt ist.";
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "Steuerhof"}, {"aufgabe", " A.12 "}}), erwartet);
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "Steuerhof"}, {"aufgabe", "A.12"}}), erwartet);
    auto zusatz = Gesendet("/api/aufgaben/zusatz");
    EXPECT_EQ(zusatz["braucht"], JsonWert::array({"A.3", "AU.Steuerhof-2.3.0.117"}));
    EXPECT_EQ(zusatz["fertig"], "grün");
    EXPECT_EQ(Gesendet("/api/aufgaben/zusatz", 1)["braucht"], JsonWert::array({"A.3", "AU.Steuerhof-2.3.0.117"}));
    // Without a task nothing is written.
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "Steuerhof"}}), "MITFAHREN: kommt mit 2.3.0.117");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/aufgaben/zusatz").size(), 2u);

    // If the waiting cannot be stored, the answer carries status and text along with the exact
    // call that the chat should make itself.
    dienst.Antworte("POST", "/api/aufgaben/zusatz", Antwort::Text("gesperrt", 409));
    EXPECT_EQ(werkzeuge.WartenAsync("o/r", "A.12", "AU.x", {}),
              "Warten nicht gesetzt (409: gesperrt) – warten_auf aufgabe=A.12 auf=AU.x selbst aufrufen.");
    dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Text("kaputt", 500));
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "Steuerhof"}}), "Nicht angemeldet (500: kaputt)");
    // The POST still answers 500 at this point, so the text about missing rights shows that the
    // refused state query ends the call first.
    dienst.Antworte("GET", "/api/versionen", Antwort::Leer(404));
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "Steuerhof"}}), "Kein Recht am Projekt o/r.");
}

// With the remote removed as well, a fetch cannot bring the reference back. Without origin/main
// there is nothing to compare with, so registration continues, and the JSON null in the reply
// becomes "Keine Antwort.".
TEST_F(Versionen, OhneOriginMainGehtDieAnmeldungWeiter) {
    testgit::Git(repo, {"update-ref", "-d", "refs/remotes/origin/main"});
    testgit::Git(repo, {"remote", "remove", "origin"});
    dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Json("null"));
    EXPECT_EQ(Rufe("version_anmelden", {{"produkt", "P"}}), "Keine Antwort.");
}

TEST_F(Versionen, SchritteSendenDenStandNurWennErGilt) {
    dienst.Antworte("POST", "/api/versionen/erstellt", Antwort::Json(R"({"art":"Bauen","text":"erstellt"})"));
    dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Json(R"({"art":"Ausliefern","text":"los"})"));
    // A number without a commit is refused, because HEAD need not be the state that an older
    // version was built from.
    EXPECT_EQ(Rufe("version_erstellt", {{"produkt", "P"}, {"nummer", "2.4.32.0"}}),
              "Zum Nachtragen commit angeben (Tag oder Hash der Fassung).");
    EXPECT_EQ(Rufe("version_erstellt", {{"produkt", "P"}, {"nummer", "2.4.x"}, {"commit", "HEAD"}}),
              "nummer „2.4.x“ ist keine Nummer wie 2.4.32.0.");
    EXPECT_EQ(Rufe("version_erstellt", {{"produkt", "P"}, {"commit", "v9"}}), "Commit „v9“ ist hier unbekannt.");
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // Without a commit the two steps differ: delivery sends null, while reporting a finished build
    // sends HEAD.
    EXPECT_EQ(Rufe("version_ausliefern", {{"produkt", "P"}}), "los");
    EXPECT_TRUE(Gesendet("/api/versionen/ausliefern")["commit"].is_null());
    // Only the literal true aborts.
    EXPECT_EQ(Rufe("version_erstellt", {{"produkt", "P"}, {"abgebrochen", "true"}}), "BAUEN: erstellt");
    auto body = Gesendet("/api/versionen/erstellt");
    EXPECT_EQ(body["commit"], Kopf());
    EXPECT_EQ(body["abgebrochen"], false);
    // When a build is aborted the commit does not matter: the unknown v9, refused above, is
    // accepted here and sent as null.
    Rufe("version_erstellt", {{"produkt", "P"}, {"abgebrochen", true}, {"commit", "v9"}});
    body = Gesendet("/api/versionen/erstellt", 1);
    EXPECT_TRUE(body["commit"].is_null());
    EXPECT_EQ(body["abgebrochen"], true);
    dienst.Antworte("POST", "/api/versionen/erstellt", Antwort::Text("weg", 410));
    EXPECT_EQ(Rufe("version_erstellt", {{"produkt", "P"}}), "Nicht gemeldet (410: weg)");
}

// Sorting ignores case; by byte value Steuerhof would come before seitwerk. The assigned number
// appears only where it differs from the latest one, so seitwerk with 1.0 twice shows it once.
// Chats are cut to 8 characters and commits to 12, while shorter values such as abc stay as they
// are.
TEST_F(Versionen, StandBeschreibtProdukteInAlphabetischerFolge) {
    dienst.Antworte("GET", "/api/versionen", Antwort::Json(R"([
      {"produkt":"seitwerk","letzte":"1.0","vergeben":"1.0"},
      {"produkt":"Steuerhof","letzte":"2.3.0.116","letzterChat":"0ddf3514-bbbb","letzterCommit":"0123456789abcdef",
       "vergeben":"2.3.0.117",
       "bau":{"nummer":"2.3.0.117","chat":"11112222-3333","commit":"abc","phase":"Ausliefern","seit":"2030-01-01T00:00:00Z"},
       "mitfahrer":[{"chat":"44445555-6666","commit":"fedcba9876543210","seit":"2030-01-01T00:00:00Z"}],
       "wartend":[{"chat":"77778888-9999","commit":"1","seit":"2030-01-01T00:00:00Z"}]},
      {"produkt":"Aurel"}])"));
    EXPECT_EQ(Rufe("version_stand", JsonWert::object()),
              "Aurel: zuletzt –\n"
              "seitwerk: zuletzt 1.0\n"
              "Steuerhof: zuletzt 2.3.0.116 (Chat 0ddf3514, 0123456789ab), vergeben bis 2.3.0.117\n"
              "  baut: 2.3.0.117 von Chat 11112222 aus abc (liefert aus, Warte-Aufgabe AU.Steuerhof-2.3.0.117)\n"
              "  fährt mit: Chat 44445555 (fedcba987654)\n"
              "  wartet auf die nächste: Chat 77778888 (1)");
    dienst.Antworte("GET", "/api/versionen", Antwort::Json("[]"));
    EXPECT_EQ(Rufe("version_stand", JsonWert::object()), "Noch keine Fassung beim Steuerhof angemeldet.");
    // An empty list and a 204 both mean that nothing is registered; with a product given, the
    // answer names it.
    dienst.Antworte("GET", "/api/versionen", Antwort::Leer(204));
    EXPECT_EQ(Rufe("version_stand", {{"produkt", "P"}}), "P: noch keine Fassung beim Steuerhof angemeldet.");
    EXPECT_EQ(Rufe("version_stand", {{"produkt", "a/b"}}), "produkt ungültig (Buchstaben, Ziffern, . _ -).");
    dienst.Antworte("GET", "/api/versionen", Antwort::Leer(401));
    EXPECT_EQ(Rufe("version_stand", JsonWert::object()), "Kein Recht am Projekt o/r.");
    // Another refusal goes to the frame's text.
    dienst.Antworte("GET", "/api/versionen", Antwort::Text("x", 500));
    EXPECT_NE(Rufe("version_stand", JsonWert::object()).find("abgelehnt"), std::string::npos);
}

// The tool posts the setting first and then reads the list, so the answer shows the state after
// the change, one entry per line. Without arguments it just lists.
TEST_F(Versionen, AnstossSetztUndListet) {
    dienst.Antworte("POST", "/api/fassungsanstoss", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/fassungsanstoss", Antwort::Json(R"(["Steuerhof: vorgemerkt","Seitwerk: angestossen"])"));
    EXPECT_EQ(Rufe("fassung_anstoss", {{"produkt", "Seitwerk"}, {"art", "immer"}}),
              "Steuerhof: vorgemerkt\nSeitwerk: angestossen");
    const auto body = Gesendet("/api/fassungsanstoss");
    EXPECT_EQ(body["art"], "immer");
    EXPECT_EQ(body["produkt"], "Seitwerk");
    // An unknown kind is refused locally, so the count of POST requests stays at one.
    EXPECT_EQ(Rufe("fassung_anstoss", {{"produkt", "Seitwerk"}, {"art", "bald"}}),
              "art: automatisch, dringend oder aus.");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/fassungsanstoss").size(), 1u);
    dienst.Antworte("GET", "/api/fassungsanstoss", Antwort::Json("[]"));
    EXPECT_TRUE(Rufe("fassung_anstoss", JsonWert::object()).starts_with("Nichts vorgemerkt oder angestossen; alle Produkte „"));
    // A 404 cannot tell a service without this path from a missing right, so the answer names
    // both.
    dienst.Antworte("POST", "/api/fassungsanstoss", Antwort::Leer(404));
    EXPECT_EQ(Rufe("fassung_anstoss", {{"produkt", "Seitwerk"}, {"art", "aus"}}),
              "Fassungs-Anstoss: der Steuerhof-Dienst ist älter oder du hast kein Recht steuern.");
}

}  // namespace
}  // namespace orvane::mcp
