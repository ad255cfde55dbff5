#include "mcp/Ortsbau.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "plattform/Fehler.h"
#include "tests/mcp/RepoMitWorktree.h"

namespace orvane::mcp {
namespace {

namespace fs = std::filesystem;

constexpr const char* Sitzung = "0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60";

// Besides the repository with its worktree: another project's repository and the agent's
// configuration folder with the session's transcript.
class OrtsbauTest : public RepoMitWorktree {
protected:
    const fs::path anderes = testgit::NeuesRepo(basis / "anders", "https://example.org/o/x.git");
    const fs::path claude = basis / "claude";
    std::optional<std::string> sitzung = Sitzung;

    Ortsbau Bau(const fs::path& ordner, bool ohneVerlauf = false) {
        auto umgebung = [this](std::string_view name) {
            return name == EigeneSitzung::Variable ? sitzung : std::nullopt;
        };
        return Ortsbau(std::make_shared<kunde::GitInfo>(),
                       std::make_shared<const Sitzungssuche>(nullptr, umgebung, nullptr, ordner.string()), "pc1",
                       ordner.string(), ohneVerlauf, claude);
    }

    // The transcript: the reported working folder (none: no such line), then the latest tool call
    // naming `datei` (none: no tool call).
    void Verlauf(const std::optional<fs::path>& cwd, const std::optional<fs::path>& datei = std::nullopt) {
        std::string text = R"({"type":"user","cwd":")" + (cwd ? cwd->string() : std::string()) + "\"}\n";
        if (datei) {
            text += R"({"type":"assistant","message":{"content":[{"type":"tool_use","input":{"file_path":")" +
                    datei->string() + "\"}}]}}\n";
        }
        temp.Schreibe("claude/projects/-x/" + std::string(Sitzung) + ".jsonl", text);
    }
};

TEST_F(OrtsbauTest, OrtLoestProjektUndSitzungErstAufAnfrage) {
    const auto ort = Bau(repo / "src").Ort();
    EXPECT_EQ(ort.Rechner, "pc1");
    EXPECT_EQ(ort.Ordner, (repo / "src").string());
    EXPECT_EQ(ort.Projekt({}), "o/r");
    EXPECT_EQ(ort.Sitzung({}), Sitzung);
    sitzung.reset();
    EXPECT_EQ(ort.Sitzung({}), std::nullopt);
    EXPECT_EQ(Bau(frei).Ort().Projekt({}), std::nullopt);
}

TEST_F(OrtsbauTest, WurzelAusDemVerlauf) {
    const auto imRepo = Bau(repo / "src");
    // No transcript yet: the root of the chat folder.
    EXPECT_EQ(imRepo.WurzelAsync(), repo.string());

    // The agent moved to the chat's worktree; every request reads the transcript anew.
    Verlauf(wt / "src");
    EXPECT_EQ(imRepo.WurzelAsync(), wt.string());
    EXPECT_EQ(imRepo.Wurzel()({}), wt.string());

    // A folder of another project is no candidate; the latest tool call picks the checkout.
    Verlauf(anderes, wt / "src" / "a.cs");
    EXPECT_EQ(imRepo.WurzelAsync(), wt.string());
    Verlauf(anderes, repo / "liesmich.txt");
    EXPECT_EQ(imRepo.WurzelAsync(), repo.string());
    // The reported folder is the root itself: the tool calls still choose among the worktrees.
    Verlauf(repo, wt / "x");
    EXPECT_EQ(imRepo.WurzelAsync(), wt.string());

    // Without a session the transcript is not read.
    sitzung.reset();
    EXPECT_EQ(imRepo.WurzelAsync(), repo.string());
}

TEST_F(OrtsbauTest, EinWorktreeBleibtDieWurzel) {
    Verlauf(repo / "src", repo / "src" / "a.cs");
    EXPECT_EQ(Bau(wt).WurzelAsync(), wt.string());
}

TEST_F(OrtsbauTest, OhneVerlaufUndAusserhalbEinesRepos) {
    Verlauf(wt);
    // The command-line mode and other agent programs take the root of the chat folder.
    EXPECT_EQ(Bau(repo, true).WurzelAsync(), repo.string());
    EXPECT_EQ(Bau(frei, true).WurzelAsync(), std::nullopt);
    // Outside a repository the chat has no project, so no reported folder can match it.
    EXPECT_EQ(Bau(frei).WurzelAsync(), std::nullopt);
}

TEST(Ortsbau, BrauchtGitUndSitzungssuche) {
    const auto suche = std::make_shared<const Sitzungssuche>(nullptr, EigeneSitzung::Prozessumgebung, nullptr, "/");
    EXPECT_THROW(Ortsbau(nullptr, suche, "pc", "/", false), plattform::ArgumentFehler);
    EXPECT_THROW(Ortsbau(std::make_shared<kunde::GitInfo>(), nullptr, "pc", "/", false), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::mcp
