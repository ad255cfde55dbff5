#include "mcp/Arbeitswurzel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

namespace fs = std::filesystem;

// git answers with the resolved path, so the fixture's folders are resolved too.
class ArbeitswurzelTest : public ::testing::Test {
protected:
    attrappen::TempOrdner temp;
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path repo = testgit::NeuesRepo(basis / "repo", "https://example.org/o/r.git");
    const fs::path wt = basis / "repo-wt";

    void SetUp() override {
        testgit::Git(repo, {"worktree", "add", "-q", "-b", "wt", wt.string()});
        fs::create_directories(repo / "src" / "tief");
        fs::create_directories(basis / "frei");
    }
};

TEST_F(ArbeitswurzelTest, WurzelUndAlleWorktrees) {
    EXPECT_EQ(Arbeitswurzel::WurzelAsync((repo / "src" / "tief").string()), repo.string());
    EXPECT_EQ(Arbeitswurzel::WurzelAsync(wt.string()), wt.string());
    EXPECT_EQ(Arbeitswurzel::WurzelAsync((basis / "frei").string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::WurzelAsync((basis / "fehlt").string()), std::nullopt);

    // Asked from the worktree, the list still holds it and the main checkout.
    const std::vector<std::string> alle{repo.string(), wt.string()};
    EXPECT_EQ(Arbeitswurzel::AlleWorktreesAsync(wt.string()), alle);
    EXPECT_EQ(Arbeitswurzel::AlleWorktreesAsync((repo / "src").string()), alle);
    EXPECT_TRUE(Arbeitswurzel::AlleWorktreesAsync((basis / "frei").string()).empty());

    EXPECT_TRUE(Arbeitswurzel::IstWorktree(wt.string()));
    EXPECT_FALSE(Arbeitswurzel::IstWorktree(repo.string()));
}

TEST_F(ArbeitswurzelTest, ImSelbenRepoNurBeiGleichemProjekt) {
    const auto anderes = testgit::NeuesRepo(basis / "anders", "git@example.org:o/x.git");
    const auto ohneOrigin = testgit::NeuesRepo(basis / "ohne");
    fs::create_directories(wt / "src");
    kunde::GitInfo git;

    // A folder inside the worktree gives the worktree's root.
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), (wt / "src").string()), wt.string());
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, wt.string(), (repo / "src").string()), repo.string());
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), anderes.string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), (basis / "fehlt").string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), (basis / "frei").string()), std::nullopt);
    // Two unknown projects are no match.
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, ohneOrigin.string(), ohneOrigin.string()), std::nullopt);
    EXPECT_THROW(Arbeitswurzel::ImSelbenRepoAsync(nullptr, repo.string(), repo.string()), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::mcp
