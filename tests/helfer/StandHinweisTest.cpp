// Push notices and start advice on real repositories with a bare origin.

#include "helfer/StandHinweis.h"

#include <gtest/gtest.h>

#include <fstream>

#include "helfer/Startrat.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using plattform::DatumZeit;
using plattform::JsonWert;
using testgit::Git;
using namespace std::chrono_literals;

void Datei(const std::filesystem::path& pfad, const std::string& inhalt) {
    std::filesystem::create_directories(pfad.parent_path());
    std::ofstream(pfad) << inhalt;
}

DatumZeit Jetzt() { return DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()); }

// A clone of a bare origin that has pushed main once, so that the remote-tracking branch has a
// reflog entry before the push under test.
struct Klon {
    attrappen::TempOrdner temp;
    std::filesystem::path origin = temp / "origin.git";
    std::filesystem::path repo;
    Klon() {
        std::filesystem::create_directories(origin);
        Git(origin, {"init", "-q", "--bare", "-b", "main"});
        repo = testgit::NeuesRepo(temp / "repo", origin.string());
        Git(repo, {"push", "-q", "-u", "origin", "main"});
    }
};

TEST(StandHinweis, RecognisesGitPushCommands) {
    const auto mit = [](JsonWert werkzeug, JsonWert befehl) {
        return JsonWert{{"tool_name", werkzeug}, {"tool_input", {{"command", befehl}}}};
    };
    EXPECT_TRUE(StandHinweis::IstPush(mit("Bash", "cd repo; git push")));
    EXPECT_TRUE(StandHinweis::IstPush(mit("PowerShell", "git -C repo push origin main")));
    EXPECT_FALSE(StandHinweis::IstPush(mit("Bash", "git commit -am x && echo push")));
    EXPECT_FALSE(StandHinweis::IstPush(mit("Bash", "git commit\npush")));
    EXPECT_FALSE(StandHinweis::IstPush(mit("Read", "git push")));
    EXPECT_FALSE(StandHinweis::IstPush(mit("Bash", 7)));
    EXPECT_FALSE(StandHinweis::IstPush(JsonWert{{"tool_name", "Bash"}, {"tool_input", "git push"}}));
    EXPECT_FALSE(StandHinweis::IstPush(JsonWert::array()));
}

TEST(StandHinweis, RealPushSeenByTwoChatsIsReportedOnceWithItsAreasAndRoadmap) {
    Klon k;
    Datei(k.repo / "wurzel.txt", "w");
    Datei(k.repo / "src" / "a.cpp", "a");
    Datei(k.repo / "web" / "docs" / "roadmap.md", "# Fahrplan\n");
    Git(k.repo, {"add", "."});
    Git(k.repo, {"commit", "-q", "-m", "Neue Teile"});
    Git(k.repo, {"push", "-q", "origin", "main"});
    const auto commit = Git(k.repo, {"rev-parse", "HEAD"}).substr(0, 40);

    DienstAttrappe dienst;
    dienst.Antworte("POST", "/api/nachrichten", DienstAttrappe::Antwort::Leer(200));
    dienst.Antworte("POST", "/api/sicherheit/aenderungen", DienstAttrappe::Antwort::Leer(200));
    dienst.Antworte("POST", "/api/roadmap/einlesen", DienstAttrappe::Antwort::Leer(200));
    StandHinweis hinweis(std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms), "pc1");

    const auto text = hinweis.PruefeAsync("p", k.repo.string(), "1a2b3c4d-0000", Jetzt());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Neuer Stand auf main: " + commit.substr(0, 9) +
                         " „Neue Teile“ (gepusht von Chat 1a2b3c4d auf pc1; geändert: Wurzel, src, web). Bitte "
                         "nachführen, bevor du weiter committest oder mergst: git fetch, dann den eigenen Zweig auf "
                         "origin/main bringen.");
    EXPECT_FALSE(hinweis.PruefeAsync("p", k.repo.string(), "99999999-0000", Jetzt()));  // the second chat

    auto nachrichten = dienst.Anfragen("POST", "/api/nachrichten");
    ASSERT_EQ(nachrichten.size(), 1u);
    auto nachricht = plattform::Json::Lies(nachrichten[0].Inhalt);
    EXPECT_EQ(nachricht.dump().find("\"alle\"") != std::string::npos, true);
    auto aenderungen = dienst.Anfragen("POST", "/api/sicherheit/aenderungen");
    ASSERT_EQ(aenderungen.size(), 1u);
    const auto meldung = plattform::Json::Lies(aenderungen[0].Inhalt);
    EXPECT_NE(meldung.dump().find(commit), std::string::npos);
    EXPECT_NE(meldung.dump().find("\"src\""), std::string::npos);
    EXPECT_NE(meldung.dump().find("\"web\""), std::string::npos);
    auto roadmap = dienst.Anfragen("POST", "/api/roadmap/einlesen");
    ASSERT_EQ(roadmap.size(), 1u);
    EXPECT_EQ(roadmap[0].Parameter("bereich"), "web");
    EXPECT_NE(roadmap[0].Inhalt.find("# Fahrplan"), std::string::npos);
}

TEST(StandHinweis, StaleOrForeignReflogEntriesSendNothing) {
    Klon k;
    DienstAttrappe dienst;
    StandHinweis hinweis(std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms), "pc1");
    EXPECT_FALSE(hinweis.PruefeAsync("p", k.repo.string(), "s", Jetzt() + plattform::Dauer::AusTicks(6 * 600'000'000LL)));
    Git(k.repo, {"fetch", "-q"});
    StandHinweis geskriptet(std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms), "pc1",
                            [](const std::string&, const std::vector<std::string>& a) -> std::optional<std::string> {
                                if (a[0] == "reflog") return "abc\trefs/remotes/origin/main@{100}\tfetch: fast-forward";
                                return std::nullopt;
                            });
    EXPECT_FALSE(geskriptet.PruefeAsync("p", k.repo.string(), "s", DatumZeit::AusUnixSekunden(100)));
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST(StandHinweis, AreaListsSortDeduplicateAndCount) {
    EXPECT_EQ(StandHinweis::Bereiche(std::nullopt), std::nullopt);
    EXPECT_EQ(StandHinweis::Bereiche(std::vector<std::string>{"h/1", "g/1", "f/1", "e/1", "d/1", "c/1", "b/1", "a/1",
                                                              "a/2"}),
              "a, b, c, d, e, f (+2)");
    EXPECT_EQ(StandHinweis::Roadmaps(std::vector<std::string>{"web/docs/roadmap.md", "x/docs/roadmap.md/y",
                                                              "docs/roadmap.md", "web/docs/roadmap.md", "api/docs/roadmap.md"}),
              (std::vector<std::string>{"web", "api"}));
}

TEST(Startrat, MainCheckoutGetsTheWorktreeLineOnly) {
    attrappen::TempOrdner temp;
    const auto repo = testgit::NeuesRepo(temp / "repo");
    const auto rat = Startrat::RatAsync(repo.string(), "1a2b3c4d-xyz", Jetzt());
    ASSERT_TRUE(rat);
    EXPECT_TRUE(rat->starts_with("Dieser Chat läuft im Haupt-Checkout " + repo.string() + ": vor der ersten"));
    EXPECT_NE(rat->find("git worktree add -b claude/1a2b3c4d/<arbeit> <ordner> origin/main"), std::string::npos);
    EXPECT_EQ(rat->find('\n'), std::string::npos);
    EXPECT_EQ(Startrat::RatAsync((temp / "kein").string(), "s", Jetzt()), std::nullopt);
}

TEST(Startrat, OldLocalCommitsInALinkedWorktreeArePointedOut) {
    Klon k;
    const auto baum = k.temp / "baum";
    Git(k.repo, {"fetch", "-q"});
    Git(k.repo, {"worktree", "add", "-q", "-b", "claude/x/arbeit", baum.string(), "origin/main"});
    for (int i = 0; i < 3; ++i) Git(baum, {"commit", "-q", "--allow-empty", "-m", "c" + std::to_string(i)});
    const auto jetzt = Jetzt() + plattform::Dauer::AusTicks(48LL * 36'000'000'000LL + 5 * 600'000'000LL);
    const auto rat = Startrat::RatAsync(baum.string(), "s", jetzt);
    ASSERT_TRUE(rat);
    EXPECT_TRUE(rat->starts_with("Der Zweig claude/x/arbeit hat 3 Commits, die nur hier liegen (ältester vor 48 Std. "))
        << *rat;
    EXPECT_TRUE(rat->ends_with(" Min.): nach main bringen oder pushen, sonst gehen sie verloren."));
    EXPECT_EQ(Startrat::RatAsync(baum.string(), "s", Jetzt()), std::nullopt);  // young commits
}

TEST(Startrat, SameFolderIgnoresCaseSeparatorsAndTrailingSlash) {
    EXPECT_TRUE(Startrat::Gleich("C:\\Repo\\.git\\", "c:/repo/.git"));
    EXPECT_FALSE(Startrat::Gleich("/repo/.git", "/repo/.git/worktrees/a"));
}

}  // namespace
}  // namespace orvane::helfer
