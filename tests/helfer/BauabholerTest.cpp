// The pick-up of order outputs against the stand-in service and real repositories.

#include <gtest/gtest.h>

#include "helfer/auftraege/Bauabholer.h"
#include "kunde/Fremdbauziele.h"
#include "plattform/Krypto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using fixtur::Git;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class BauabholerTest : public ::testing::Test {
protected:
    fixtur::Repos repos;
    DienstAttrappe dienst;
    // Moves the temporary root into the test's own folder, where the constructor creates it; the
    // bundle test looks for leftovers below it.
    plattform::Ordner::Umlenkung umlenkung{{.Temp = repos.Ordner / "tmp"}};
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    std::vector<std::string> fehler;
    std::unique_ptr<Bauabholer> abholer;

    BauabholerTest() {
        fs::create_directories(repos.Ordner / "tmp");
        // Two rules that differ in what matters here: "paket" names the target folder "ausgabe",
        // "lose" has none.
        repos.Anlegen({{"steuerhof-vorschriften.json",
                        fixtur::Vorschriftendatei({fixtur::Regel("paket", R"(["true"])", R"(["bin/**"])",
                                                                 R"(,"ziel":"ausgabe")"),
                                                   fixtur::Regel("lose", R"(["true"])", R"(["**"])")})}});
        dienst.Antworte("DELETE", "/api/bauauftraege/*", DienstAttrappe::Antwort::Leer(204));
        // Only "proj" leads to a repository. Messages are collected in fehler, so the tests can
        // compare their wording and their number.
        abholer = std::make_unique<Bauabholer>(
            kunde, kunde::HelferEinstellungen{.Rechner = "pc1"},
            [this](std::string_view projekt) -> std::optional<std::string> {
                if (projekt == "proj") return repos.Repo.string();
                return std::nullopt;
            },
            Bauabholer::WorktreeListe{}, [this](std::string_view zeile) { fehler.emplace_back(zeile); });
    }

    // Sets the list of orders that the next AbholenAsync will see; a later call replaces it.
    void Auftraege(const std::vector<modell::Bauauftrag>& auftraege) {
        dienst.Antworte("GET", "/api/bauauftraege", DienstAttrappe::Antwort::Json(modell::ModellJson::Schreibe(auftraege)));
    }

    // Serves the content with a matching digest header. The digest in the order's own list comes
    // from Datei, so a test can make the two disagree.
    void Ergebnis(std::int64_t nr, const std::string& name, const std::string& inhalt) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/ergebnisse/" + name,
                        DienstAttrappe::Antwort::Text(inhalt).MitKopfzeile("X-Sha256", plattform::Sha256Hex(inhalt)));
    }

    static modell::Bauauftrag Auftrag(std::int64_t nr, std::string vorschrift, std::vector<modell::BauErgebnis> ergebnisse,
                                      modell::BauZustand zustand = modell::BauZustand::Fertig) {
        return {.Nr = nr,
                .Projekt = "proj",
                .Vorschrift = std::move(vorschrift),
                .Stand = "main",
                .Zustand = zustand,
                .Ergebnisse = modell::ListeVon(std::move(ergebnisse))};
    }

    std::size_t Anzahl(std::string_view methode, std::string_view pfad) const {
        return dienst.Anfragen(methode, pfad).size();
    }
};

// Size and digest describe the content passed in, which need not be what the service delivers.
modell::BauErgebnis Datei(std::string name, std::string_view inhalt) {
    return {.Name = std::move(name), .Groesse = static_cast<std::int64_t>(inhalt.size()), .Sha256 = plattform::Sha256Hex(inhalt)};
}

TEST_F(BauabholerTest, ResultsGoWhereTheRuleSaysAndLeaveTheService) {
    Ergebnis(1, "bin/x/app.zip", "zip");
    Ergebnis(2, "lauf/log.txt", "log");
    // Order 1 mixes one good name with two that must not be written: one climbs out of the
    // repository, the other reaches the Git folder, which is recognised in any case. In order 2
    // the entry marked as deleted is passed over without a message.
    Auftraege({Auftrag(1, "paket", {Datei("bin/x/app.zip", "zip"), Datei("../../x", "x"), Datei("a/.GIT/hooks/pre-commit", "x")}),
               Auftrag(2, "lose", {Datei("lauf/log.txt", "log"), {.Name = "weg.txt", .Geloescht = true}}),
               // Still running: left alone.
               Auftrag(3, "lose", {Datei("c.txt", "c")}, modell::BauZustand::Laeuft)});

    // Counts the files stored, not the orders: app.zip and log.txt.
    EXPECT_EQ(abholer->AbholenAsync({}), 2);
    // With a target only the file name survives, so bin/x/app.zip becomes ausgabe/app.zip. Without
    // a target the file keeps its path below the repository.
    EXPECT_EQ(attrappen::TempOrdner::Lies(repos.Repo / "ausgabe" / "app.zip"), "zip");
    EXPECT_EQ(attrappen::TempOrdner::Lies(repos.Repo / "lauf" / "log.txt"), "log");
    EXPECT_EQ(Anzahl("DELETE", "/api/bauauftraege/1/ergebnisse/bin/x/app.zip"), 1u);
    EXPECT_EQ(Anzahl("DELETE", "/api/bauauftraege/2/ergebnisse/lauf/log.txt"), 1u);
    EXPECT_EQ(fehler, (std::vector<std::string>{"../../x läge ausserhalb des Repos.",
                                                "a/.GIT/hooks/pre-commit läge ausserhalb des Repos."}));
    EXPECT_FALSE(fs::exists(repos.Repo / ".git" / "hooks" / "pre-commit"));

    // Refused names are not tried again while the helper runs.
    fehler.clear();
    // Clears the recorded requests so that the count below starts at zero.
    dienst.Vergiss();
    Auftraege({Auftrag(1, "paket", {Datei("../../x", "x")})});
    EXPECT_EQ(abholer->AbholenAsync({}), 0);
    EXPECT_TRUE(fehler.empty());
    // The one request is the list of orders itself; the refused name causes neither a download nor
    // a message.
    EXPECT_EQ(dienst.Anfragen().size(), 1u);
}

TEST_F(BauabholerTest, AWrongDigestKeepsTheOldFileAndStopsAfterThreeAttempts) {
    std::ofstream(repos.Repo / "c.txt") << "alt";
    // The order promises the digest of "neu" but the service delivers "kaputt", so every download
    // fails the check. The order is Rot, which shows that results of failed orders are picked up
    // too.
    dienst.Antworte("GET", "/api/bauauftraege/4/ergebnisse/c.txt", DienstAttrappe::Antwort::Text("kaputt"));
    Auftraege({Auftrag(4, "lose", {Datei("c.txt", "neu")}, modell::BauZustand::Rot)});
    // Four runs but three attempts: the fourth asks for the list only, as the download count of 3
    // below shows.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(abholer->AbholenAsync({}), 0);
    EXPECT_EQ(fehler, (std::vector<std::string>{
                          "Bauauftrag 4, c.txt: Prüfsumme stimmt nicht (Versuch 1 von 3).",
                          "Bauauftrag 4, c.txt: Prüfsumme stimmt nicht (Versuch 2 von 3).",
                          "Bauauftrag 4, c.txt: Prüfsumme stimmt nicht (Versuch 3 von 3).",
                      }));
    EXPECT_EQ(Anzahl("GET", "/api/bauauftraege/4/ergebnisse/c.txt"), 3u);
    // The old content survives because a download replaces the file only after its digest has
    // matched, and the partial file is removed. The result is not deleted from the service either.
    EXPECT_EQ(attrappen::TempOrdner::Lies(repos.Repo / "c.txt"), "alt");
    EXPECT_FALSE(fs::exists(repos.Repo / "c.txt.teil"));
    EXPECT_EQ(Anzahl("DELETE", "/api/bauauftraege/4/ergebnisse/c.txt"), 0u);
}

TEST_F(BauabholerTest, ABundleBecomesTheLocalBranch) {
    Git(repos.Quelle, {"checkout", "-q", "-b", "feat/y"});
    auto spitze = repos.Committe({{"y.txt", "y"}}, "y", false);
    auto buendel = repos.Ordner / "zweig.bundle";
    Git(repos.Quelle, {"bundle", "create", "-q", buendel.string(), "feat/y"});
    auto inhalt = attrappen::TempOrdner::Lies(buendel);
    Ergebnis(5, "zweig.bundle", inhalt);
    // "zweig-senden" is not in the rules file; it is a built-in kind of order. Its bundle is not
    // stored as a file but read into the branch that Stand names.
    auto senden = Auftrag(5, "zweig-senden", {Datei("zweig.bundle", inhalt)});
    senden.Stand = "feat/y";
    // A protected branch name is skipped without counting an attempt.
    auto geschuetzt = Auftrag(6, "zweig-senden", {Datei("zweig.bundle", inhalt)});
    geschuetzt.Stand = "main";
    Auftraege({senden, geschuetzt});

    EXPECT_EQ(abholer->AbholenAsync({}), 1);
    // The local branch must point at the very commit that was bundled.
    EXPECT_EQ(plattform::Text::Getrimmt(Git(repos.Repo, {"rev-parse", "refs/heads/feat/y"})), spitze);
    EXPECT_EQ(Anzahl("DELETE", "/api/bauauftraege/5/ergebnisse/zweig.bundle"), 1u);
    // The protected name is recognised before the download, so the bundle is not even fetched.
    EXPECT_EQ(Anzahl("GET", "/api/bauauftraege/6/ergebnisse/zweig.bundle"), 0u);
    EXPECT_EQ(abholer->Versuche("zweig.bundle", 6), 0);
    // The working folder, named after the order number, is gone after success.
    EXPECT_FALSE(fs::exists(plattform::Privattemp::Wurzel() / "steuerhof-zweig-holen" / "5"));

    // A bundle failing its digest counts its attempts up to the third.
    dienst.Antworte("GET", "/api/bauauftraege/7/ergebnisse/zweig.bundle", DienstAttrappe::Antwort::Text("falsch").MitKopfzeile("X-Sha256", plattform::Sha256Hex("falsch")));
    // The header of this download agrees with its content, yet the order lists another digest. The
    // order's digest decides, so a consistent but wrong download still fails.
    auto falsch = Auftrag(7, "zweig-senden", {Datei("zweig.bundle", inhalt)});
    falsch.Stand = "feat/z";
    Auftraege({falsch});
    fehler.clear();
    for (int i = 0; i < 4; ++i) abholer->AbholenAsync({});
    ASSERT_EQ(fehler.size(), 3u);
    EXPECT_EQ(fehler[2], "Zweig feat/z aus Auftrag 7 nicht eingespielt (Versuch 3 von 3): Prüfsumme stimmt nicht");
}

TEST_F(BauabholerTest, ResultsOfAWorktreeOrderGoIntoThatWorktree) {
    auto wt = repos.Ordner / "wt";
    Git(repos.Repo, {"worktree", "add", "-q", "--detach", wt.string()});
    // Three cases: a registered worktree is returned as it is; the repository itself, even with a
    // trailing slash, comes back in its plain form without a message; any other folder falls back
    // to the repository.
    EXPECT_EQ(abholer->ArbeitsrepoAsync(repos.Repo.string(), wt.string()), wt.string());
    EXPECT_EQ(abholer->ArbeitsrepoAsync(repos.Repo.string(), repos.Repo.string() + "/"), repos.Repo.string());
    EXPECT_EQ(abholer->ArbeitsrepoAsync(repos.Repo.string(), repos.Ordner.Pfad().string()), repos.Repo.string());
    // Exactly one message for three calls, so only the fallback reports.
    EXPECT_EQ(fehler, std::vector<std::string>{repos.Ordner.Pfad().string() + " ist kein Worktree von " + repos.Repo.string() +
                                               " – Ergebnisse kommen ins Repo."});
}

}  // namespace

// A foreign build's results land in the target remembered for its order; once all are there the
// remembered target is forgotten. Without one they go below artefakte/fremdbau/<nr>.
TEST_F(BauabholerTest, ForeignBuildResultsGoToTheRememberedTarget) {
    const auto einstellungen = repos.Ordner / "einstellungen";
    const auto ziel = repos.Ordner / "woanders";
    // Only order 7 has a remembered target; order 8 has to take the default folder.
    kunde::Fremdbauziele::Merken(einstellungen, 7, ziel);
    // The callbacks refer to locals of this test while the pick-up belongs to the fixture and
    // lives longer, so it may not run after the test body ends.
    abholer->SetzeFremdziele([&](std::int64_t nr) { return kunde::Fremdbauziele::Lies(einstellungen, nr); },
                             [&](std::int64_t nr) { kunde::Fremdbauziele::Vergessen(einstellungen, nr); });
    Ergebnis(7, "app.pkg", "pkg");
    Ergebnis(8, "app.pkg", "ohne");
    Auftraege({Auftrag(7, "fremdbau-dotnet", {Datei("app.pkg", "pkg")}),
               Auftrag(8, "fremdbau-dotnet", {Datei("app.pkg", "ohne")})});

    EXPECT_EQ(abholer->AbholenAsync({}), 2);
    EXPECT_EQ(attrappen::TempOrdner::Lies(ziel / "app.pkg"), "pkg");
    // Its only result has arrived, so the entry is removed.
    EXPECT_FALSE(fs::exists(kunde::Fremdbauziele::Datei(einstellungen, 7)));
    // The order number in the path keeps equal file names of different orders apart.
    EXPECT_EQ(attrappen::TempOrdner::Lies(repos.Repo / "artefakte" / "fremdbau" / "8" / "app.pkg"), "ohne");
}

}  // namespace orvane::helfer
