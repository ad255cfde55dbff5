#pragma once

// A repository of the project "o/r" with a linked worktree beside it and a folder outside any
// repository, for the tests of the chat's working root. The folders are resolved, as git names
// them in its answers.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {

class RepoMitWorktree : public ::testing::Test {
protected:
    RepoMitWorktree() {
        testgit::Git(repo, {"worktree", "add", "-q", "-b", "wt", wt.string()});
        for (const auto& ordner : {repo / "src", wt / "src", frei}) std::filesystem::create_directories(ordner);
    }

    attrappen::TempOrdner temp;
    const std::filesystem::path basis = std::filesystem::canonical(temp.Pfad());
    const std::filesystem::path repo = testgit::NeuesRepo(basis / "repo", "https://example.org/o/r.git");
    const std::filesystem::path wt = basis / "repo-wt";
    const std::filesystem::path frei = basis / "frei";
};

}  // namespace orvane::mcp
