// Repository access of the executor on real git repositories.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "plattform/Privattemp.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
namespace fs = std::filesystem;
using fixtur::Git;
using Antwort = DienstAttrappe::Antwort;

std::string Fehlertext(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const plattform::Fehler& e) {
        return e.Meldung();
    }
    return "(kein Fehler)";
}

}  // namespace

class BauausfuehrerRepo : public fixtur::AusfuehrerTest {};

TEST_F(BauausfuehrerRepo, OriginReadsFetchOncePerPeriodUnlessForced) {
    repos.Anlegen({{"a.txt", "eins"}});
    auto& a = Ausfuehrer();
    EXPECT_EQ(a.AusOriginAsync(repos.Repo, "a.txt", {}, false, false), "eins");

    // Origin moves on; within the period the last fetched state is read, a forced read fetches.
    repos.Committe({{"a.txt", "zwei"}});
    EXPECT_EQ(a.AusOriginAsync(repos.Repo, "a.txt", {}, false, false), "eins");
    EXPECT_EQ(a.AusOriginAsync(repos.Repo, "a.txt", {}, false, true), "zwei");
    // The working folder never moved.
    EXPECT_EQ(attrappen::TempOrdner::Lies(repos.Repo / "a.txt"), "eins");

    // A file only in the working folder counts only with the local fallback.
    std::ofstream(repos.Repo / "lokal.txt") << "hier";
    EXPECT_EQ(a.AusOriginAsync(repos.Repo, "lokal.txt", {}, true, false), "hier");
    EXPECT_EQ(a.AusOriginAsync(repos.Repo, "lokal.txt", {}, false, false), std::nullopt);
    EXPECT_TRUE(fehler.empty());

    // A repository folder that is not there: the message goes to standard error, the answer is none.
    EXPECT_EQ(a.AusOriginAsync(repos.Ordner / "fehlt", "a.txt", {}, true, false), std::nullopt);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].rfind("a.txt aus origin: ", 0), 0u) << fehler[0];
}

// A run killed during "git worktree add" leaves the worktree locked "initializing" with its index
// lock, its folder there or already gone: the next run of that order gets its folder all the same.
// A failure of the step carries git's own message.
TEST_F(BauausfuehrerRepo, AHalfMadeWorktreeIsClearedBeforeItsFolderIsMadeAgain) {
    repos.Anlegen({{"a.txt", "1"}});
    auto& a = Ausfuehrer();
    auto ordner = Worktree(6);
    for (bool ordnerDa : {true, false}) {
        SCOPED_TRACE(ordnerDa ? "folder still there" : "folder gone");
        a.WorktreeAsync(repos.Repo, ordner, Auftrag(6, "bauen", "main"), {});
        const auto verwaltung = repos.Repo / ".git" / "worktrees" / "6";
        ASSERT_TRUE(fs::is_directory(verwaltung));
        std::ofstream(verwaltung / "locked") << "initializing";
        std::ofstream(verwaltung / "index.lock") << "";
        std::ofstream(ordner / "halb.txt") << "vom getoeteten Lauf";
        if (!ordnerDa) fs::remove_all(ordner);

        a.WorktreeAsync(repos.Repo, ordner, Auftrag(6, "bauen", "main"), {});
        EXPECT_EQ(attrappen::TempOrdner::Lies(ordner / "a.txt"), "1");
        EXPECT_FALSE(fs::exists(ordner / "halb.txt"));
        a.AufraeumenAsync(repos.Repo, ordner);
        EXPECT_EQ(Git(repos.Repo, {"worktree", "list", "--porcelain"}).find(ordner.string()), std::string::npos);
    }

    // Git cannot keep its record of the worktree: its reason is in the text.
    fs::remove_all(repos.Repo / ".git" / "worktrees");
    std::ofstream(repos.Repo / ".git" / "worktrees") << "kein Ordner";
    const auto text = Fehlertext([&] { a.WorktreeAsync(repos.Repo, Worktree(7), Auftrag(7, "bauen", "main"), {}); });
    EXPECT_EQ(text.rfind("git worktree endete mit 128: ", 0), 0u) << text;
    EXPECT_NE(text.find("fatal: "), std::string::npos) << text;
}

TEST_F(BauausfuehrerRepo, RulesComeFromOriginElseFromTheWorkingFolder) {
    auto regel = [](std::string name) { return fixtur::Regel(name, R"(["sh","-c","true"])", R"(["out/*"])"); };
    repos.Anlegen({{"README", "x"}});
    auto& a = Ausfuehrer();

    // Origin has no rules file: the working folder's counts.
    std::ofstream(repos.Repo / "steuerhof-vorschriften.json") << fixtur::Vorschriftendatei({regel("lokal")});
    auto lokal = a.VorschriftenAusOriginAsync(repos.Repo, {}, false);
    ASSERT_EQ(lokal.size(), 1u);
    EXPECT_EQ(lokal[0].Name, "lokal");

    // Origin has one: only origin's counts.
    repos.Committe({{"steuerhof-vorschriften.json", fixtur::Vorschriftendatei({regel("bauen"), regel("paket")})}});
    auto vonOrigin = a.VorschriftenAusOriginAsync(repos.Repo, {}, true);
    ASSERT_EQ(vonOrigin.size(), 2u);
    EXPECT_EQ(vonOrigin[1].Name, "paket");

    // Origin's file is broken: a message, and the working folder's rules.
    repos.Committe({{"steuerhof-vorschriften.json", "{kaputt"}});
    auto ersatz = a.VorschriftenAusOriginAsync(repos.Repo, {}, true);
    ASSERT_EQ(ersatz.size(), 1u);
    EXPECT_EQ(ersatz[0].Name, "lokal");
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].rfind("Vorschriften aus origin: Vorschriften: kein gültiges JSON", 0), 0u) << fehler[0];

    // A broken local file gives no rules and its message.
    std::ofstream(repos.Repo / "steuerhof-vorschriften.json")
        << R"({"vorschriften":[)" + regel("a") + "," + regel("a") + "]}";
    std::vector<std::string> zeilen;
    EXPECT_TRUE(Bauausfuehrer::Vorschriften(repos.Repo, [&](std::string_view z) { zeilen.emplace_back(z); }).empty());
    EXPECT_EQ(zeilen, std::vector<std::string>{"Vorschrift 'a' doppelt."});
    EXPECT_TRUE(Bauausfuehrer::Vorschriften(repos.Ordner / "nirgends").empty());
}

TEST_F(BauausfuehrerRepo, FilesFromOriginSkipBuildAndPackageFolders) {
    repos.Anlegen({{"global.json", "{}"},
                   {"src/global.json", "{}"},
                   {"bin/global.json", "{}"},
                   {"web/node_modules/x/global.json", "{}"},
                   {"myglobal.json", "{}"},
                   {"tools/robin/global.json", "{}"}});
    auto& a = Ausfuehrer();
    EXPECT_EQ(a.DateienAusOriginAsync(repos.Repo, "global.json", {}),
              (std::vector<std::string>{"global.json", "src/global.json", "tools/robin/global.json"}));
    EXPECT_TRUE(a.DateienAusOriginAsync(repos.Ordner / "fehlt", "global.json", {}).empty());
}

TEST_F(BauausfuehrerRepo, StatesResolveByBranchTagAndHash) {
    auto erster = [&] {
        repos.Anlegen({{"a.txt", "1"}});
        return std::string(plattform::Text::Getrimmt(Git(repos.Quelle, {"rev-parse", "HEAD"})));
    }();
    Git(repos.Quelle, {"checkout", "-q", "-b", "zweig"});
    auto zweig = repos.Committe({{"b.txt", "2"}});
    Git(repos.Quelle, {"tag", "v1", erster});
    Git(repos.Quelle, {"push", "-q", "origin", "v1"});
    Git(repos.Repo, {"fetch", "-q", "--tags", "origin"});
    auto& a = Ausfuehrer();

    // The branch exists on origin only, as a remote-tracking branch of the clone.
    EXPECT_EQ(a.StandAufloesenAsync(repos.Repo, "zweig", {}), zweig);
    EXPECT_EQ(a.StandAufloesenAsync(repos.Repo, "v1", {}), erster);
    EXPECT_EQ(a.StandAufloesenAsync(repos.Repo, zweig.substr(0, 7), {}), zweig);
    EXPECT_EQ(Fehlertext([&] { a.StandAufloesenAsync(repos.Repo, "gibtsnicht", {}); }),
              "Stand gibtsnicht ist weder auf origin noch im Bündel zu finden (kein Zweig, Tag oder Commit).");
    auto nichts = zweig[0] == '0' ? std::string("ffffffff") : std::string("00000000");
    EXPECT_EQ(Fehlertext([&] { a.StandAufloesenAsync(repos.Repo, nichts, {}); }),
              "Stand " + nichts + " ist weder auf origin noch im Bündel zu finden (kein Zweig, Tag oder Commit).");

    // Enough blobs that two of them share their first four digits.
    std::string pfade;
    for (int i = 0; i < 1500; ++i) {
        auto datei = repos.Ordner / ("blob" + std::to_string(i));
        std::ofstream(datei) << "Inhalt " << i;
        pfade += datei.string() + "\n";
    }
    auto hashes =
        plattform::Prozess::Laufe({.Programm = "git",
                                   .Argumente = {"-C", repos.Repo.string(), "hash-object", "-w", "--stdin-paths"},
                                   .Eingabe = pfade})
            .Ausgabe;
    std::map<std::string, int> anfaenge;
    for (auto zeile : plattform::Text::Teile(hashes, '\n'))
        if (zeile.size() == 40) ++anfaenge[std::string(zeile.substr(0, 4))];
    auto doppelt = std::find_if(anfaenge.begin(), anfaenge.end(), [](const auto& e) { return e.second == 2; });
    ASSERT_NE(doppelt, anfaenge.end());
    auto kurz = plattform::Text::Gross(doppelt->first);
    EXPECT_EQ(Fehlertext([&] { a.StandAufloesenAsync(repos.Repo, kurz, {}); }),
              "Stand " + kurz + " ist mehrdeutig (2 Objekte) – bitte mehr Zeichen oder den vollen Hash angeben.");
}

TEST_F(BauausfuehrerRepo, WorktreesAreCreatedDetachedAndRemoved) {
    repos.Anlegen({{"a.txt", "1"}});
    // A commit on origin that the clone has not fetched yet, named by its full hash.
    auto neu = repos.Committe({{"a.txt", "2"}});
    auto& a = Ausfuehrer();
    auto ordner = Worktree(4);
    fs::create_directories(ordner / "alt");
    std::ofstream(ordner / "alt" / "rest.txt") << "liegengeblieben";

    a.WorktreeAsync(repos.Repo, ordner, Auftrag(4, "bauen", neu), {});
    EXPECT_EQ(attrappen::TempOrdner::Lies(ordner / "a.txt"), "2");
    EXPECT_FALSE(fs::exists(ordner / "alt"));
    EXPECT_EQ(plattform::Text::Getrimmt(Git(ordner, {"rev-parse", "HEAD"})), neu);
    EXPECT_EQ(Git(ordner, {"rev-parse", "--abbrev-ref", "HEAD"}), "HEAD\n");

    a.AufraeumenAsync(repos.Repo, ordner);
    EXPECT_FALSE(fs::exists(ordner));
    EXPECT_EQ(Git(repos.Repo, {"worktree", "list", "--porcelain"}).find(ordner.string()), std::string::npos);
    // Removing what is not there is no error.
    a.AufraeumenAsync(repos.Repo, ordner);

    // Git's own message follows its exit code (the remote's name stands in it in every language).
    const auto text = Fehlertext([&] { a.GitAsync(repos.Repo, {}, {"fetch", "-q", "nirgends"}); });
    EXPECT_TRUE(text.starts_with("git fetch endete mit 128: ")) << text;
    EXPECT_NE(text.find("'nirgends'"), std::string::npos) << text;
}

TEST(BauausfuehrerStatisch, FailedGitStepsQuoteGitsLastLinesCut) {
    struct Fall {
        std::string Fehler;
        std::string Text;
    };
    const std::string lang(2000, 'x');
    const Fall faelle[] = {
        {"", "git fetch endete mit 255."},
        {"  \n", "git fetch endete mit 255."},
        {"error: cannot open '.git/FETCH_HEAD': Read-only file system\n",
         "git fetch endete mit 255: error: cannot open '.git/FETCH_HEAD': Read-only file system"},
        {"1\n2\n3\n4\n5\n6\n7\n", "git fetch endete mit 255: 3\n4\n5\n6\n7"},
        {lang, "git fetch endete mit 255: " + std::string(Bauausfuehrer::GitMeldungHoechstens - 1, 'x') + "…"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Bauausfuehrer::GitGescheitert("fetch", 255, fall.Fehler), fall.Text) << fall.Fehler.substr(0, 20);
}

TEST_F(BauausfuehrerRepo, BundlesBringTheirCommits) {
    repos.Anlegen({{"a.txt", "1"}});
    // A commit that exists only in a bundle.
    Git(repos.Quelle, {"checkout", "-q", "-b", "entwurf"});
    auto entwurf = repos.Committe({{"a.txt", "entwurf"}}, "entwurf", false);
    auto buendel = repos.Ordner / "entwurf.bundle";
    Git(repos.Quelle, {"bundle", "create", buendel.string(), "main..entwurf"});
    dienst.Antworte("GET", "/api/uebergaben/5", Antwort::Text(attrappen::TempOrdner::Lies(buendel)));
    dienst.Antworte("GET", "/api/uebergaben/6", Antwort::Text("# v2 git bundle\n\n"));
    dienst.Antworte("GET", "/api/uebergaben/7", Antwort::Text("kein Bündel"));
    auto& a = Ausfuehrer();

    auto auftrag = Auftrag(9, "bauen", entwurf);
    auftrag.Buendel = 5;
    a.WorktreeAsync(repos.Repo, Worktree(9), auftrag, {});
    EXPECT_EQ(attrappen::TempOrdner::Lies(Worktree(9) / "a.txt"), "entwurf");
    a.AufraeumenAsync(repos.Repo, Worktree(9));

    struct Fall {
        std::int64_t Buendel;
        std::string Meldung;
    };
    for (const auto& [nummer, meldung] :
         {Fall{6, "Das Bündel 6 enthält keinen Stand."},
          Fall{7, "Das Bündel 7 ist unlesbar (git bundle endete mit 1)."}, Fall{8, "Bündel 8 nicht gefunden."}}) {
        auftrag.Buendel = nummer;
        EXPECT_EQ(Fehlertext([&] { a.WorktreeAsync(repos.Repo, Worktree(9), auftrag, {}); }), meldung);
    }
    // No bundle file outlives the worktree creation.
    for (const auto& eintrag : fs::directory_iterator(repos.Ordner / "tmp"))
        EXPECT_NE(eintrag.path().extension(), ".bundle") << eintrag.path();
}

TEST_F(BauausfuehrerRepo, BundleHeadsNeverOverwriteTheOperatorsBranches) {
    repos.Anlegen({{"a.txt", "1"}});
    Git(repos.Quelle, {"checkout", "-q", "-b", "entwurf"});
    auto entwurf = repos.Committe({{"a.txt", "entwurf"}}, "entwurf", false);
    // The operator's own branch, with a commit that exists nowhere else.
    Git(repos.Repo, {"checkout", "-q", "-b", "eigen"});
    std::ofstream(repos.Repo / "b.txt") << "eigen";
    Git(repos.Repo, {"add", "-A"});
    Git(repos.Repo, {"commit", "-q", "-m", "eigen"});
    Git(repos.Repo, {"checkout", "-q", "main"});
    auto eigen = Git(repos.Repo, {"rev-parse", "eigen"});

    // The heads a bundle names are text from the service, here one written as a forcing refspec
    // onto the operator's branch.
    auto buendel = repos.Ordner / "entwurf.bundle";
    Git(repos.Quelle, {"bundle", "create", buendel.string(), "main..entwurf"});
    auto inhalt = attrappen::TempOrdner::Lies(buendel);
    inhalt.insert(inhalt.find("\n\n") + 1, entwurf + " +refs/heads/entwurf:refs/heads/eigen\n");
    dienst.Antworte("GET", "/api/uebergaben/5", Antwort::Text(inhalt));
    auto& a = Ausfuehrer();

    auto auftrag = Auftrag(9, "bauen", entwurf);
    auftrag.Buendel = 5;
    a.WorktreeAsync(repos.Repo, Worktree(9), auftrag, {});
    EXPECT_EQ(attrappen::TempOrdner::Lies(Worktree(9) / "a.txt"), "entwurf");
    EXPECT_EQ(Git(repos.Repo, {"rev-parse", "eigen"}), eigen);
    a.AufraeumenAsync(repos.Repo, Worktree(9));
}

TEST_F(BauausfuehrerRepo, OneLockPerFolderIgnoringCase) {
    auto& a = Ausfuehrer();
    EXPECT_EQ(&a.Sperre("/w/Repo"), &a.Sperre("/w/repo"));
    EXPECT_EQ(&a.Sperre("/w/repo/../repo"), &a.Sperre("/w/REPO"));
    EXPECT_NE(&a.Sperre("/w/repo"), &a.Sperre("/w/anderes"));

    // A waiter observes its stop token.
    auto& sperre = a.Sperre("/w/repo");
    ASSERT_TRUE(sperre.Versuche());
    std::stop_source halt;
    halt.request_stop();
    EXPECT_THROW(sperre.Nimm(halt.get_token()), plattform::AbbruchFehler);
    sperre.Gib();
    sperre.Nimm(halt.get_token());
    sperre.Gib();
}

TEST(BauausfuehrerStatisch, HashesLinksAndRunFolders) {
    EXPECT_TRUE(Bauausfuehrer::VollerHash(std::string(40, 'a')));
    EXPECT_TRUE(Bauausfuehrer::VollerHash("0123456789ABCDEFabcdef0123456789abcdef01"));
    EXPECT_FALSE(Bauausfuehrer::VollerHash(std::string(39, 'a')));
    EXPECT_FALSE(Bauausfuehrer::VollerHash(std::string(39, 'a') + "g"));
    EXPECT_TRUE(Bauausfuehrer::KurzerHash("abcd"));
    EXPECT_TRUE(Bauausfuehrer::KurzerHash(std::string(39, 'F')));
    EXPECT_FALSE(Bauausfuehrer::KurzerHash("abc"));
    EXPECT_FALSE(Bauausfuehrer::KurzerHash(std::string(40, 'a')));
    EXPECT_FALSE(Bauausfuehrer::KurzerHash("main"));

    attrappen::TempOrdner ordner;
    fs::create_directories(ordner / "echt" / "tief");
    ordner.Schreibe("echt/tief/a.txt", "a");
    fs::create_directory_symlink(ordner / "echt", ordner / "verweis");
    EXPECT_FALSE(Bauausfuehrer::HatVerweis(ordner.Pfad(), ordner / "echt" / "tief" / "a.txt"));
    EXPECT_TRUE(Bauausfuehrer::HatVerweis(ordner.Pfad(), ordner / "verweis" / "tief" / "a.txt"));
    // The root itself is never looked at, not even when it does not exist.
    EXPECT_FALSE(Bauausfuehrer::HatVerweis(ordner / "fehlt", ordner / "fehlt"));
    EXPECT_FALSE(Bauausfuehrer::HatVerweis(ordner / "verweis", ordner / "verweis" / "tief"));

    plattform::Ordner::Umlenkung umlenkung({.Temp = ordner.Pfad()});
    const auto eigen = plattform::Privattemp::Wurzel();
    struct Fall {
        std::string Ordner;
        bool Lauf;
    };
    // The runs' folders lie in the account's own temporary folder; in the shared one such a
    // name is anybody's.
    for (const auto& [pfad, lauf] :
         {Fall{(eigen / "STEUERHOF-KI12").string(), true}, Fall{(eigen / "steuerhof-ki-3" / "src").string(), true},
          Fall{(eigen / "steuerhof-bau" / "12").string(), false}, Fall{(eigen / "x" / "steuerhof-ki1").string(), false},
          Fall{(ordner / "steuerhof-ki1").string(), false}, Fall{"/anderswo/steuerhof-ki1", false},
          Fall{"  ", false}, Fall{"", false}})
        EXPECT_EQ(Bauausfuehrer::IstLaufordner(pfad), lauf) << pfad;
}

TEST_F(BauausfuehrerRepo, StepProgramIsGitsBashOnlyWhereGitHasOne) {
    auto& a = Ausfuehrer();
    EXPECT_EQ(a.ProgrammAsync("make", repos.Ordner.Pfad(), {}), "make");
    // Git on Linux has no bash.exe beside its exec path.
    EXPECT_EQ(a.ProgrammAsync("bash", repos.Ordner.Pfad(), {}), "bash");
}

}  // namespace orvane::helfer

namespace orvane::helfer {

TEST_F(BauausfuehrerRepo, CheckFolderHoldsOnlyWhatTheChecksName) {
    repos.Anlegen({{"tools/global.json", "{}"}, {"src/gross.cs", "x"}});
    auto& a = Ausfuehrer();
    auto pruefung =
        modell::PruefEintrag{.Name = "sdk",
                             .Befehl = modell::TabelleVon<modell::Liste<std::string>>(
                                 {{"linux", modell::TexteVon({"dotnet", "--version", "tools/global.json"})}}),
                             .ImRepo = true};
    modell::Werkzeugkatalog katalog{.Pruefungen = modell::ListeVon({pruefung})};

    auto ordner = a.PruefOrdnerAsync(katalog, repos.Repo, {});
    ASSERT_EQ(ordner, Bauausfuehrer::Pruefordner(repos.Repo));
    EXPECT_EQ(ordner->parent_path(), eigenerTemp / "steuerhof-pruefung");
    EXPECT_EQ(ordner->filename().string().size(), 12u);
    EXPECT_TRUE(fs::exists(*ordner / "tools" / "global.json"));
    EXPECT_FALSE(fs::exists(*ordner / "src"));

    // It stays and follows origin.
    repos.Committe({{"tools/global.json", "{\"sdk\":1}"}});
    Git(repos.Repo, {"fetch", "-q", "origin"});
    EXPECT_EQ(a.PruefOrdnerAsync(katalog, repos.Repo, {}), ordner);
    EXPECT_EQ(attrappen::TempOrdner::Lies(*ordner / "tools" / "global.json"), "{\"sdk\":1}");

    EXPECT_EQ(a.PruefOrdnerAsync(modell::Werkzeugkatalog{}, repos.Repo, {}), repos.Repo);
    EXPECT_EQ(a.PruefOrdnerAsync(katalog, std::nullopt, {}), std::nullopt);
    EXPECT_TRUE(fehler.empty());

    // A folder without origin: the working folder, with a message.
    EXPECT_EQ(a.PruefOrdnerAsync(katalog, repos.Ordner.Pfad(), {}), repos.Ordner.Pfad());
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0],
              "Prüfordner vom Stand auf origin: Stand origin/HEAD ist weder auf origin noch im Bündel zu "
              "finden (kein Zweig, Tag oder Commit). – prüfe im Arbeitsordner.");
}

}  // namespace orvane::helfer
