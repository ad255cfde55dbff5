/*
 * Tests the git queries against real repositories in temporary folders, and the parsing and hook
 * rules also on plain values. Project and branch are asked through a GitInfo object, which
 * remembers answers; the static functions run git anew or only evaluate given text. Failures of
 * git give an empty optional, while a cancellation throws. The caching tests count git calls
 * through a logging wrapper or move a clock by hand, so none of them has to wait. Hook setup
 * depends on the question passed to the constructor, which decides whether a project belongs to
 * the operator.
 */
#include "kunde/GitInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;
using testgit::Git;
using testgit::NeuesRepo;
using namespace std::chrono_literals;

// A clock that moves only through Vergehe, so the age of a cached answer can be set to the second.
// Monoton starts at zero, and Warte returns at once without advancing the time.
class StehendeUhr final : public plattform::Uhr {
public:
    plattform::DatumZeit Jetzt() const override { return plattform::DatumZeit::Aus(2030, 1, 1); }
    std::chrono::steady_clock::time_point Monoton() const override {
        std::lock_guard sperre(mutex_);
        return jetzt_;
    }
    bool Warte(std::chrono::steady_clock::duration, std::stop_token) override { return true; }
    void Vergehe(std::chrono::steady_clock::duration spanne) {
        std::lock_guard sperre(mutex_);
        jetzt_ += spanne;
    }

private:
    // Mutable because Monoton is const but still has to lock.
    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point jetzt_{};
};

// Alive and not a zombie: an orphaned grandchild waits for init to reap it, which a container's
// first process may never do.
bool Lebt(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    if (!std::getline(stat, zeile)) return false;
    // The state letter follows the program name in parentheses. That name may itself contain
    // spaces or parentheses, so the last one is searched for. In "12 (sh) Z 1" it is at index 6
    // and the state at index 8. A process that is gone has no stat file and already counted as not
    // alive above.
    const auto klammer = zeile.rfind(')');
    return klammer != std::string::npos && klammer + 2 < zeile.size() && zeile[klammer + 2] != 'Z';
}

TEST(GitInfo, ProjectComesFromOriginAndIsCachedAlsoWhenThereIsNone) {
    TempOrdner temp;
    const auto mit = NeuesRepo(temp / "mit", "https://github.com/ulbo/steuerhof.git").string();
    const auto ohne = NeuesRepo(temp / "ohne").string();
    // Created after the repositories, so the git calls that set them up are not in the log.
    testgit::GitZaehler zaehler(temp);
    GitInfo git;

    EXPECT_EQ(git.ProjektAsync(mit), "ulbo/steuerhof");
    EXPECT_EQ(git.ProjektAsync(ohne), std::nullopt);
    EXPECT_EQ(git.ProjektAsync(ohne), std::nullopt);
    // Another spelling of the same folder hits the cache too.
    auto gross = ohne;
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which bytes outside ASCII can have.
    for (auto& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(git.ProjektAsync(gross), std::nullopt);
    EXPECT_EQ(git.ProjektAsync(mit), "ulbo/steuerhof");
    // Five queries, but only two calls: one for each folder. The missing origin is remembered like
    // a found one.
    EXPECT_EQ(zaehler.Aufrufe("get-url"), 2);

    EXPECT_EQ(git.ProjektAsync(""), std::nullopt);
    EXPECT_EQ(git.ProjektAsync("  "), std::nullopt);
    // An empty search text matches every line, so this counts all calls. The total is still 2, so
    // blank paths never start git.
    EXPECT_EQ(zaehler.Aufrufe(), 2);
}

TEST(GitInfo, FailuresOfGitAnswerNone) {
    TempOrdner temp;
    std::filesystem::create_directories(temp / "leer");
    GitInfo git;
    EXPECT_EQ(GitInfo::GitAsync((temp / "fehlt").string(), {"status"}), std::nullopt);
    // The folder exists but is no repository, so git itself fails here, whereas above the folder
    // is missing.
    EXPECT_EQ(GitInfo::GitAsync((temp / "leer").string(), {"rev-parse", "HEAD"}), std::nullopt);
    EXPECT_EQ(git.ZweigAsync((temp / "leer").string()), std::nullopt);
    EXPECT_TRUE(GitInfo::WorktreesAsync((temp / "fehlt").string()).empty());

    const auto repo = NeuesRepo(temp / "repo").string();
    EXPECT_EQ(GitInfo::GitAsync(repo, {"log", "--format=%s"}), "Anfang");
    // A clean working tree gives an empty text, which must stay distinct from the empty optional
    // of a failure.
    EXPECT_EQ(GitInfo::GitTextAsync(repo, 5s, {"status", "--porcelain"}), "");
}

TEST(GitInfo, BranchSwitchShowsAfterThirtySecondsAndDetachedHeadIsNone) {
    TempOrdner temp;
    const auto repo = NeuesRepo(temp / "repo").string();
    // Declared before git, which keeps a pointer to it, so the clock is destroyed last.
    StehendeUhr uhr;
    GitInfo git({}, &uhr);

    EXPECT_EQ(git.ZweigAsync(repo), "main");
    Git(repo, {"switch", "-q", "-c", "neu"});
    // At 29 s the old answer still holds; at exactly 30 s it expires. The read in between must not
    // extend its life, or the next query would still say "main".
    uhr.Vergehe(29s);
    EXPECT_EQ(git.ZweigAsync(repo), "main");
    uhr.Vergehe(1s);
    EXPECT_EQ(git.ZweigAsync(repo), "neu");

    Git(repo, {"switch", "-q", "--detach"});
    uhr.Vergehe(30s);
    EXPECT_EQ(git.ZweigAsync(repo), std::nullopt);
}

TEST(GitInfo, WorktreeListLeavesOutTheFolderItself) {
    TempOrdner temp;
    const auto haupt = NeuesRepo(temp / "Haupt");
    const auto neben = temp / "neben";
    Git(haupt, {"worktree", "add", "-q", "-b", "zweig", neben.string()});
    // Git lists resolved paths, so the expected ones are resolved too; a temporary folder may be
    // reached through a symbolic link.
    const auto nebenEcht = std::filesystem::canonical(neben).string();
    const auto hauptEcht = std::filesystem::canonical(haupt).string();

    EXPECT_EQ(GitInfo::WorktreesAsync(hauptEcht), std::vector<std::string>{nebenEcht});
    EXPECT_EQ(GitInfo::WorktreesAsync(hauptEcht + "/"), std::vector<std::string>{nebenEcht});
    EXPECT_EQ(GitInfo::WorktreesAsync(nebenEcht), std::vector<std::string>{hauptEcht});

    // The folder in other letter case (as Windows paths may come) is left out all the same.
    const auto porcelain = GitInfo::GitTextAsync(hauptEcht, 5s, {"worktree", "list", "--porcelain", "-z"});
    // Cuts off the five letters of "Haupt" and appends them in capitals with a slash, so letter
    // case and trailing slash are tested together.
    auto gross = hauptEcht.substr(0, hauptEcht.size() - 5) + "HAUPT/";
    EXPECT_EQ(GitInfo::Worktrees(porcelain, gross), std::vector<std::string>{nebenEcht});
    EXPECT_TRUE(GitInfo::Worktrees(std::nullopt, hauptEcht).empty());
    // The length has to be given, because the text contains null characters and would otherwise
    // end after "worktree /a". The 42 counts every character including the last null. The entry
    // /b/ is left out although the folder is given as /b.
    EXPECT_EQ(GitInfo::Worktrees(std::string("worktree /a\0HEAD 1\0\0worktree /b/\0branch x\0", 42), "/b"),
              std::vector<std::string>{"/a"});
}

TEST(GitInfo, HooksPathValuesThatMayBeReplaced) {
    struct Fall {
        std::optional<std::string> Wert;
        bool Ersetzen;
    };
    // Unset and blank values may be replaced. The own folder .githooks is already right, with or
    // without a trailing slash of either kind. Of the other values only the old shared folder may
    // go, recognised by its last three parts in any letter case and with both separators;
    // "eitwerk" shows that the first of them must match in full.
    const Fall faelle[] = {
        {std::nullopt, true},
        {"", true},
        {"  ", true},
        {".githooks", false},
        {".githooks/", false},
        {".githooks\\", false},
        {"C:\\Quellen\\Seitwerk\\Tools\\GitHooks", true},
        {"/home/u/seitwerk/tools/githooks/", true},
        {"seitwerk/tools/githooks", true},
        {"eitwerk/tools/githooks", false},
        {"/home/u/anders/githooks", false},
        {".husky", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Wert.value_or("(null)"));
        EXPECT_EQ(GitInfo::HooksErsetzen(fall.Wert), fall.Ersetzen);
    }
}

class GitInfoHooks : public ::testing::Test {
protected:
    // The file is written but not committed, so a worktree added later does not receive it.
    static std::filesystem::path MitPreCommit(const std::filesystem::path& repo) {
        std::filesystem::create_directories(repo / ".githooks");
        std::ofstream(repo / ".githooks" / "pre-commit") << "#!/bin/sh\n";
        return repo;
    }
    static std::string HooksPfad(const std::filesystem::path& repo) {
        // Reads only the repository's own configuration, so a global hooksPath on the test machine
        // cannot change the result.
        auto wert = GitInfo::GitAsync(repo.string(), {"config", "--local", "--get", "core.hooksPath"});
        return wert.value_or("(unset)");
    }

    TempOrdner temp;
    // Only this one project counts as the operator's own. The name is taken from the origin
    // address, in SSH or HTTPS form.
    GitInfo git{[](const std::string& projekt) { return projekt == "ulbo/eigen"; }};
};

TEST_F(GitInfoHooks, OwnProjectGetsItsHookFolderOnceAndInTheSharedConfigurationOfAWorktree) {
    const auto haupt = MitPreCommit(NeuesRepo(temp / "haupt", "git@github.com:ulbo/eigen.git"));
    const auto neben = temp / "neben";
    Git(haupt, {"worktree", "add", "-q", "-b", "zweig", neben.string()});

    // The worktree has no .githooks of its own checked out; the main working tree's counts.
    std::filesystem::remove_all(neben / ".githooks");
    // Called for the worktree, but the value is written to the configuration it shares with the
    // main folder. That is why the later calls find it set and return false for both.
    EXPECT_TRUE(git.HooksEinrichtenAsync(neben.string()));
    EXPECT_EQ(HooksPfad(haupt), ".githooks");
    EXPECT_FALSE(git.HooksEinrichtenAsync(neben.string()));
    // Already set: the main folder is left as it is.
    EXPECT_FALSE(git.HooksEinrichtenAsync(haupt.string()));
}

TEST_F(GitInfoHooks, ForeignRepositoriesAndRepositoriesWithoutPreCommitStayUnchanged) {
    const auto fremd = MitPreCommit(NeuesRepo(temp / "fremd", "https://github.com/jemand/anders.git"));
    const auto gefunden = MitPreCommit(NeuesRepo(temp / "gefunden"));
    const auto ohne = NeuesRepo(temp / "ohne", "https://github.com/ulbo/eigen");
    const auto eigenerWert = MitPreCommit(NeuesRepo(temp / "eigenerWert", "https://github.com/ulbo/eigen"));
    Git(eigenerWert, {"config", "core.hooksPath", ".husky"});

    // Each repository fails one condition: a foreign project, no origin, no pre-commit file, and a
    // hooksPath of the operator's own choice.
    for (const auto& repo : {fremd, gefunden, ohne, eigenerWert}) {
        SCOPED_TRACE(repo.string());
        EXPECT_FALSE(git.HooksEinrichtenAsync(repo.string()));
    }
    EXPECT_EQ(HooksPfad(fremd), "(unset)");
    EXPECT_EQ(HooksPfad(gefunden), "(unset)");
    EXPECT_EQ(HooksPfad(ohne), "(unset)");
    EXPECT_EQ(HooksPfad(eigenerWert), ".husky");

    // Without the question no repository counts as the operator's.
    GitInfo ohneFrage;
    const auto eigen = MitPreCommit(NeuesRepo(temp / "eigen", "https://github.com/ulbo/eigen"));
    EXPECT_FALSE(ohneFrage.HooksEinrichtenAsync(eigen.string()));
    EXPECT_EQ(HooksPfad(eigen), "(unset)");
}

TEST_F(GitInfoHooks, TheOldSharedFolderIsReplaced) {
    const auto repo = MitPreCommit(NeuesRepo(temp / "repo", "https://github.com/ulbo/eigen"));
    // The letter case differs from the name the rule looks for, so this also covers the comparison
    // through the real configuration.
    Git(repo, {"config", "core.hooksPath", "/home/u/Seitwerk/Tools/githooks"});
    EXPECT_TRUE(git.HooksEinrichtenAsync(repo.string()));
    EXPECT_EQ(HooksPfad(repo), ".githooks");
}

// A git that hangs (and has started a child of its own) is ended with its whole tree when the
// limit strikes, instead of being left running on every tick.
TEST(GitInfo, HangingGitIsEndedWithItsProcessTree) {
    TempOrdner temp;
    const auto bin = temp / "bin";
    std::filesystem::create_directories(bin);
    const auto pids = temp / "pids";
    // The script starts a child, writes its own process number and then the child's, and waits. It
    // would take 30 s, so only the limit can end it sooner.
    std::ofstream(bin / "git") << "#!/bin/sh\nsleep 30 &\necho $$ $! > '" << pids.string() << "'\nwait\n";
    std::filesystem::permissions(bin / "git", std::filesystem::perms::owner_all);
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string altPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + altPath).c_str(), 1);

    const auto anfang = std::chrono::steady_clock::now();
    const auto text = GitInfo::GitTextAsync(temp.Pfad().string(), 300ms, {"status"});
    const auto dauer = std::chrono::steady_clock::now() - anfang;
    ::setenv("PATH", altPath.c_str(), 1);

    // PATH is restored before the first check, since a failing ASSERT leaves the test early and
    // later tests would then find the hanging git.
    EXPECT_EQ(text, std::nullopt);
    EXPECT_LT(dauer, 3s);
    pid_t shell = 0, kind = 0;
    std::ifstream(pids) >> shell >> kind;
    // Both start at 0, so these checks fail if the script never wrote its numbers, and Lebt is not
    // asked about process 0.
    ASSERT_GT(shell, 0);
    ASSERT_GT(kind, 0);
    EXPECT_FALSE(Lebt(shell));
    EXPECT_FALSE(Lebt(kind));
}

TEST(GitInfo, CancellationIsNoUnknownAnswer) {
    TempOrdner temp;
    const auto repo = NeuesRepo(temp / "repo").string();
    std::stop_source halt;
    halt.request_stop();
    // Ordinary failures give an empty optional. A cancellation has to throw instead, so that a
    // caller does not take it for the answer that nothing is known.
    EXPECT_THROW(GitInfo::GitAsync(repo, {"status"}, halt.get_token()), plattform::AbbruchFehler);
}

}  // namespace
}  // namespace orvane::kunde
