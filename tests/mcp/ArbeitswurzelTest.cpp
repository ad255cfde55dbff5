/*
 * Checks how a folder is mapped to the root of its git checkout, and whether two folders belong to
 * the same project. The tests run on real repositories on disk: a main checkout, a worktree of it,
 * and a folder outside both. Whatever is no checkout gives no root and an empty list, not an
 * exception.
 */
#include "mcp/Arbeitswurzel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Fehler.h"
#include "tests/mcp/RepoMitWorktree.h"

namespace orvane::mcp {
namespace {

namespace fs = std::filesystem;

// Adds nested folders to the main checkout; the base class has set up repo by the time this
// constructor runs.
class ArbeitswurzelTest : public RepoMitWorktree {
protected:
    ArbeitswurzelTest() { fs::create_directories(repo / "src" / "tief"); }
};

TEST_F(ArbeitswurzelTest, WurzelUndAlleWorktrees) {
    EXPECT_EQ(Arbeitswurzel::WurzelAsync((repo / "src" / "tief").string()), repo.string());
    // A worktree is its own root and is not traced back to the main checkout.
    EXPECT_EQ(Arbeitswurzel::WurzelAsync(wt.string()), wt.string());
    EXPECT_EQ(Arbeitswurzel::WurzelAsync(frei.string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::WurzelAsync((basis / "fehlt").string()), std::nullopt);

    // Asked from the worktree, the list still holds it and the main checkout.
    const std::vector<std::string> alle{repo.string(), wt.string()};
    EXPECT_EQ(Arbeitswurzel::AlleWorktreesAsync(wt.string()), alle);
    EXPECT_EQ(Arbeitswurzel::AlleWorktreesAsync((repo / "src").string()), alle);
    EXPECT_TRUE(Arbeitswurzel::AlleWorktreesAsync(frei.string()).empty());

    EXPECT_TRUE(Arbeitswurzel::IstWorktree(wt.string()));
    EXPECT_FALSE(Arbeitswurzel::IstWorktree(repo.string()));
}

TEST_F(ArbeitswurzelTest, ImSelbenRepoNurBeiGleichemProjekt) {
    // One repository with a different origin and one with none: the first belongs to another
    // project, the second to no known one.
    const auto anderes = testgit::NeuesRepo(basis / "anders", "git@example.org:o/x.git");
    const auto ohneOrigin = testgit::NeuesRepo(basis / "ohne");
    kunde::GitInfo git;

    // A folder inside the worktree gives the worktree's root.
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), (wt / "src").string()), wt.string());
    // It works in the other direction as well, from the worktree to the main checkout.
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, wt.string(), (repo / "src").string()), repo.string());
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), anderes.string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), (basis / "fehlt").string()), std::nullopt);
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, repo.string(), frei.string()), std::nullopt);
    // Two unknown projects are no match.
    EXPECT_EQ(Arbeitswurzel::ImSelbenRepoAsync(&git, ohneOrigin.string(), ohneOrigin.string()), std::nullopt);
    // A missing GitInfo is a mistake of the caller and throws, unlike folders that do not match,
    // which give no result.
    EXPECT_THROW(Arbeitswurzel::ImSelbenRepoAsync(nullptr, repo.string(), repo.string()), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::mcp
