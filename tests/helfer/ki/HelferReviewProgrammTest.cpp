// The real helper program takes one order of each kind that brings work onto main or sends a
// branch, in one fetch round: a review, a security review, a branch review, a release rule, the
// roadmap follow-up of that release and a branch sending, against the stand-in service, a real
// repository with origin, and stand-in `claude` and `dotnet` on PATH.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "plattform/Datei.h"
#include "plattform/HttpDienst.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/EigenerTemp.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using orvane::attrappen::FreierPort;

using fixtur::Schluss;

TEST(HelferReviewProgramm, OneOrderOfEachKindInOneRound) {
    fixtur::Repos repos;
    // There is no branch for "pruefen": a `case` without a match exits with 0, so that step
    // passes.
    const std::string skript =
        "case \"$1\" in\nstand) echo \"Prod $(cat version.txt)\" ;;\nsetzen) echo \"$2\" > version.txt ;;\n"
        "ausliefern) echo geliefert ;;\nesac\n";
    repos.Anlegen({{"a.txt", "a\n"},
                   {"version.txt", "1.2\n"},
                   {"release.sh", skript},
                   {"Prod/docs/roadmap.md",
                    "## Meilenstein 1 — Start\n\n| Nr | Aufgabe | Stand |\n|---|---|---|\n| 1 | Eins | fertig (nächste "
                    "Fassung) |\n"},
                   {"steuerhof-vorschriften.json",
                    fixtur::Vorschriftendatei({fixtur::Regel("fassung-prod", R"(["sh","release.sh"])", R"(["x"])",
                                                             R"(,"fassung":true)")})}});
    // The program runs with HOME in the temporary folder and finds no global git identity there,
    // so commits in its clone need a local one.
    fixtur::Git(repos.Repo, {"config", "user.name", "Helfer"});
    fixtur::Git(repos.Repo, {"config", "user.email", "helfer@example.org"});
    // The worker's change set of order 5.
    plattform::Datei::Ersetze(repos.Quelle / "a.txt", "a\nb\n");
    auto patch = fixtur::Git(repos.Quelle, {"diff"});
    fixtur::Git(repos.Quelle, {"checkout", "-q", "--", "."});
    // A branch on origin for the branch review, a local one for sending.
    fixtur::Git(repos.Quelle, {"checkout", "-q", "-b", "feat/r"});
    repos.Committe({{"r.txt", "r\n"}}, "r", false);
    fixtur::Git(repos.Quelle, {"push", "-q", "origin", "feat/r"});
    fixtur::Git(repos.Quelle, {"checkout", "-q", "main"});
    // This branch exists only in the helper's clone. Its two commits are the ones counted in the
    // report of order 14.
    fixtur::Git(repos.Repo, {"checkout", "-q", "-b", "feat/x"});
    for (const char* datei : {"x1.txt", "x2.txt"}) {
        plattform::Datei::Ersetze(repos.Repo / datei, datei);
        fixtur::Git(repos.Repo, {"add", "-A"});
        fixtur::Git(repos.Repo, {"commit", "-q", "-m", datei});
    }
    fixtur::Git(repos.Repo, {"checkout", "-q", "main"});

    auto bin = repos.Ordner / "bin";
    attrappen::KiAttrappe(bin, "werkzeug", "claude");
    attrappen::KiAttrappe(bin, "dotnet");
    // Two verdicts are kept ready: this one for the branch review, the other for every other call.
    plattform::Datei::Ersetze(bin / "gut.json", R"({"result":"Urteil: gut\nBetreff: R dazu"})" "\n");
    plattform::Datei::Ersetze(bin / "review.json",
                              R"({"result":"Urteil: übernommen\nBegründung: sauber\nBetreff: Fix"})" "\n");
    plattform::Datei::Ersetze(bin / "claude.lauf", "case \"$2\" in *'Der Diff gegen origin/main'*) cat '" +
                                                       (bin / "gut.json").string() + "' ;; *) cat '" +
                                                       (bin / "review.json").string() + "' ;; esac; exit 0\n");
    fs::create_directories(repos.Ordner / "tmp");

    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204));
    dienst.Antworte("PUT", "/api/bauauftraege/*", Antwort::Leer(204));
    dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Json(R"({"art":"Bauen","text":"ok","nummer":"1.3"})"));
    dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Json(R"({"art":"Ausliefern","text":"los"})"));
    dienst.Antworte("POST", "/api/versionen/erstellt", Antwort::Json(R"({"art":"Erstellt","text":"eingetragen"})"));
    // The digest in the header is computed from the same string as the body, so the two stay in
    // step when the patch changes.
    dienst.Antworte("GET", "/api/bauauftraege/5/ergebnisse/artefakte/steuerhof/5/aenderungen.patch",
                    Antwort::Text(patch).MitKopfzeile("X-Sha256", plattform::Sha256Hex(patch)));
    auto eingabe = [&](int nr, const plattform::JsonWert& json) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe", Antwort::Text(json.dump()));
    };
    // The review points to run 5, whose patch is served above; K-1 returns in the commit message.
    eingabe(9, {{"art", "review"},
                {"auftrag", "Prüfe"},
                {"review", {{"arbeitslauf", 5}, {"kennung", "K-1"}, {"titel", "T"}}}});
    eingabe(10, {{"art", "security"}, {"auftrag", "Prüfe"}, {"security", {{"kennung", "S1"}, {"bereich", "Prod"}}}});
    eingabe(11, {{"art", "zweigreview"},
                 {"auftrag", "Prüfe"},
                 {"zweig", {{"kennung", "K-2"}, {"titel", "T"}, {"bereich", "Prod"}, {"zweig", "feat/r"}, {"runde", 1}, {"autor", "c"}}}});
    // The setup creates no tag prod-v1.3. It comes from order 12, so this order can succeed only
    // after that release is through.
    eingabe(13, {{"produkt", "Prod"}, {"nummer", "1.3"}});
    // The counter is shared with the handler and atomic, since requests may be served on other
    // threads.
    auto geholt = std::make_shared<std::atomic<int>>(0);
    dienst.AntworteMit("GET", "/api/bauauftraege", [geholt](const DienstAttrappe::Anfrage& anfrage) {
        // The parameter is tested first, so a request without "rechner" does not use up the single
        // delivery. The first matching fetch gets all six orders and later ones an empty list, so
        // no order is handed out twice.
        if (anfrage.Parameter("rechner") && geholt->fetch_add(1) == 0)
            return Antwort::Json(R"([{"nr":9,"projekt":"proj","vorschrift":"ki-claude","stand":"main"},)"
                                 R"({"nr":10,"projekt":"proj","vorschrift":"ki-claude","stand":"main"},)"
                                 R"({"nr":11,"projekt":"proj","vorschrift":"ki-claude","stand":"main"},)"
                                 R"({"nr":12,"projekt":"proj","vorschrift":"fassung-prod","stand":"main"},)"
                                 R"({"nr":13,"projekt":"proj","vorschrift":"roadmap-fassung","stand":"main"},)"
                                 R"({"nr":14,"projekt":"proj","vorschrift":"zweig-senden","stand":"feat/x"}])");
        return Antwort::Json("[]");
    });

    // A free port keeps the program from colliding with another instance on the same machine.
    plattform::JsonWert einstellungen{{"dienst", dienst.Adresse()}, {"schluessel", "k"}, {"rechner", "pc1"},
                                      {"port", FreierPort()},       {"bauen", "alle"},   {"repos", {{"proj", repos.Repo.string()}}}};
    auto datei = repos.Ordner.Schreibe("steuerhof.json", einstellungen.dump());
    const char* pfad = std::getenv("PATH");
    // Home, configuration, data and temporary folders all point below the test's own folder, which
    // keeps the user's settings out and lets the end of the test check for leftovers.
    auto prozess = plattform::Prozess::Starte(
        {.Programm = orvane::orte::HelferProgramm,
         .Argumente = {"--einstellungen", datei.string()},
         .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                      {"TMPDIR", (repos.Ordner / "tmp").string()},
                      {"PATH", bin.string() + ":" + (pfad ? pfad : "/usr/bin:/bin")},
                      {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                      {"XDG_DATA_HOME", (repos.Ordner / "daten").string()}}});

    std::map<int, std::string> schluss;
    // Waits at most 2400 times 25 ms, so about a minute plus the time for the lookups, and stops
    // as soon as six orders have reported.
    for (int i = 0; i < 2400 && schluss.size() < 6; ++i) {
        // Reports are stored by order number; reading one again overwrites its entry, so the size
        // counts distinct orders.
        for (int nr = 9; nr <= 14; ++nr)
            if (auto s = Schluss(dienst, nr)) schluss[nr] = *s;
        if (schluss.size() < 6) std::this_thread::sleep_for(25ms);
    }
    ::kill(prozess.Pid(), SIGTERM);
    // The program is stopped before the first assertion, so a missing report does not leave it
    // running. Its end is also awaited before the folders are inspected, as it could still be
    // clearing them.
    auto ende = prozess.Warte(10s);
    ASSERT_TRUE(ende);
    ASSERT_EQ(schluss.size(), 6u);
    for (const auto& [nr, text] : schluss) EXPECT_TRUE(text.starts_with("Fertig: ")) << nr << ": " << text;

    EXPECT_TRUE(schluss[9].ends_with(" nach main gepusht · Urteil: übernommen – sauber")) << schluss[9];
    // The whole log is searched instead of the tip, because the other orders put commits on main
    // as well. The format closes each message with a control character.
    auto review = fixtur::Git(repos.Origin, {"log", "--format=%H%x00%B%x01", "main"});
    EXPECT_NE(review.find("K-1: Fix\n\nReview: übernommen – sauber\nArbeit: Lauf 5 · Review: Lauf 9\n"), std::string::npos);
    // Several orders take the merge lock, so only requests that name this review's session are
    // counted; each match adds 1.
    std::size_t sperren = 0;
    std::size_t freigaben = 0;
    for (const auto& a : dienst.Anfragen("POST", "/api/merge/sperren")) sperren += a.Inhalt.find("review-9") != std::string::npos;
    for (const auto& a : dienst.Anfragen("POST", "/api/merge/freigeben")) freigaben += a.Inhalt.find("review-9") != std::string::npos;
    EXPECT_EQ(sperren, 1u);
    EXPECT_EQ(freigaben, 1u);
    EXPECT_NE(schluss[10].find(": 0 Befunde gemeldet."), std::string::npos) << schluss[10];
    // Once the branch is merged it is removed from origin; its file r.txt must then be on main,
    // which is checked below.
    EXPECT_NE(schluss[11].find("; feat/r auf origin gelöscht"), std::string::npos) << schluss[11];
    EXPECT_TRUE(schluss[12].starts_with("Fertig: [Steuerhof] Fassung Prod 1.3 ausgeliefert: ")) << schluss[12];
    EXPECT_NE(schluss[13].find("Prod/docs/roadmap.md – 1 Zeilen „fertig (1.3)“: M1.1"), std::string::npos) << schluss[13];
    // The number of commits is measured against origin/main: x1.txt and x2.txt came in one commit
    // each.
    EXPECT_NE(schluss[14].find("feat/x (2 Commit(s) über origin/main, Spitze "), std::string::npos) << schluss[14];
    EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:version.txt"}), "1.3\n");
    EXPECT_NE(fixtur::Git(repos.Origin, {"show", "main:Prod/docs/roadmap.md"}).find("| Eins | fertig (1.3) |"), std::string::npos);
    EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:r.txt"}), "r\n");

    // A work folder may be missing or empty. Existence is tested first because is_empty throws for
    // a path that does not exist.
    for (const char* art : {"steuerhof-ki", "steuerhof-review", "steuerhof-security", "steuerhof-roadmap", "steuerhof-zweig",
                            "steuerhof-bau"})
        EXPECT_TRUE(!fs::exists(attrappen::EigenerTemp(repos.Ordner / "tmp") / art) ||
                    fs::is_empty(attrappen::EigenerTemp(repos.Ordner / "tmp") / art))
            << art;
}

}  // namespace

}  // namespace orvane::helfer
