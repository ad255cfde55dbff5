/*
 * Checks BauWeg, which builds a tool from a repository and installs it under a version made from
 * the commit time. The fixture creates a git repository and a clone of it, and replaces dotnet by
 * shell scripts that succeed or fail on demand. The tests follow a build from the version query to
 * removal, look for leftovers after failed builds, and check the version and last-line rules on
 * plain values.
 */
#include "helfer/werkzeugpflege/BauWeg.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/EigenerTemp.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Fehlermeldung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

using attrappen::Meldung;

plattform::ProzessErgebnis Git(const fs::path& ordner, std::vector<std::string> argumente,
                               std::map<std::string, std::optional<std::string>> umgebung = {}) {
    // The options go in front of the subcommand, as git demands, and the identity lets commit work
    // on a machine without a configured user.
    argumente.insert(argumente.begin(), {"-C", ordner.string(), "-c", "user.name=T", "-c", "user.email=t@x"});
    auto ergebnis = plattform::Prozess::Laufe({.Programm = "git", .Argumente = argumente, .Umgebung = umgebung});
    EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    return ergebnis;
}

// A repository with one commit of the project at 2026-01-01 00:00 UTC, cloned so that origin/HEAD
// exists, and fake dotnet programs that write the program into "-o" or fail.
class BauWegTest : public ::testing::Test {
protected:
    BauWegTest() {
        const auto quelle = ordner / "quelle";
        ordner.Schreibe("quelle/werkzeug/Tool.csproj", "<Project/>");
        ordner.Schreibe("quelle/README", "x");
        Git(ordner.Pfad(), {"init", "-q", "-b", "main", quelle.string()});
        Git(quelle, {"add", "-A"});
        // The fixed commit time makes the version predictable: year 2026, month 1 and day 1 as
        // 101, and 00:00 as 0 give 2026.101.0.
        Git(quelle, {"commit", "-q", "-m", "eins"},
            {{"GIT_AUTHOR_DATE", "2026-01-01T00:00:00Z"}, {"GIT_COMMITTER_DATE", "2026-01-01T00:00:00Z"}});
        Git(ordner.Pfad(), {"clone", "-q", quelle.string(), (ordner / "repo").string()});
        // Walks through the arguments to find the one after -o and puts an executable Tool there,
        // which prints gebaut.
        Skript("dotnet-gut", "out=\nwhile [ $# -gt 0 ]; do [ \"$1\" = -o ] && out=\"$2\"; shift; done\n"
                             "mkdir -p \"$out\" && printf '#!/bin/sh\\necho gebaut\\n' > \"$out/Tool\" && chmod +x \"$out/Tool\"\n");
        // The last line with text is the indented "Build FAILED.", so the error message has to
        // skip the empty line after it and trim the blanks; exit code 3 appears in the message as
        // well.
        Skript("dotnet-schlecht", "echo 'error CS1002: ; erwartet'\necho '  Build FAILED.  '\necho\nexit 3\n");
    }

    void Skript(const std::string& name, const std::string& inhalt) {
        const auto datei = ordner.Schreibe("bin/" + name, "#!/bin/sh\n" + inhalt);
        fs::permissions(datei, fs::perms::owner_all);
    }

    BauWeg Weg(const std::string& dotnet) const {
        const auto repo = (ordner / "repo").string();
        const auto bin = ordner / "bin";
        // The lambdas hold copies of the paths instead of this. Only dotnet is redirected to the
        // script; git and other names go through unchanged.
        return BauWeg({}, [repo] { return std::optional<std::string>(repo); }, ordner / "bau" / "tool",
                      {.Projekt = "werkzeug/Tool.csproj", .Programm = "Tool"},
                      [bin, dotnet](std::string_view p) { return p == "dotnet" ? (bin / dotnet).string() : std::string(p); });
    }

    std::string Worktrees() const {
        return Git(ordner / "repo", {"worktree", "list", "--porcelain"}).Ausgabe;
    }

    TempOrdner ordner;
};

TEST_F(BauWegTest, BautNurDieNeuesteFassung) {
    const auto weg = Weg("dotnet-gut");
    EXPECT_EQ(weg.NeuesteAsync({}), "2026.101.0");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("2025.1.0", {}); }),
              "Tool: nur die neueste Fassung (2026.101.0) lässt sich bauen.");
    const auto meldung = weg.InstallierenAsync("neueste", {});
    const auto ziel = ordner / "bau" / "tool" / "2026.101.0";
    EXPECT_TRUE(meldung.starts_with("Tool 2026.101.0 gebaut nach " + ziel.string() + " (Commit ")) << meldung;
    EXPECT_TRUE(meldung.ends_with(", Aufruf: " + (ziel / "Tool").string() + ").")) << meldung;
    EXPECT_EQ(plattform::Prozess::Laufe({.Programm = (ziel / "Tool").string()}).Ausgabe, "gebaut\n");
    // A second installation finds the version in place and reports that.
    EXPECT_EQ(weg.InstallierenAsync("2026.101.0", {}),
              "Tool 2026.101.0 ist schon installiert (" + ziel.string() + ").");
    ASSERT_EQ(weg.Installiert().size(), 1u);
    // The list begins with the main worktree at position 0, so a match from position 1 on would be
    // a worktree left over from the build.
    EXPECT_EQ(Worktrees().find("worktree ", 1), std::string::npos) << Worktrees();
    EXPECT_EQ(weg.Entfernen("2026.101.0"), "Tool 2026.101.0 entfernt (" + ziel.string() + ").");
}

TEST_F(BauWegTest, FehlschlaegeRaeumenAuf) {
    // A temp folder of this test's own: other tests build in the shared one at the same time.
    const fs::path eigenerTemp = ordner / "tmp";
    fs::create_directories(eigenerTemp);
    const char* vorher = std::getenv("TMPDIR");
    const std::string alt = vorher ? vorher : "";
    ::setenv("TMPDIR", eigenerTemp.c_str(), 1);
    // Restores TMPDIR in its destructor, so also when the ASSERT below leaves the test early. A
    // variable that was not set is unset again rather than set to an empty text.
    struct Zurueck {
        bool gesetzt;
        std::string wert;
        ~Zurueck() { gesetzt ? ::setenv("TMPDIR", wert.c_str(), 1) : ::unsetenv("TMPDIR"); }
    } zurueck{vorher != nullptr, alt};
    EXPECT_EQ(Meldung([&] { Weg("dotnet-schlecht").InstallierenAsync("neueste", {}); }),
              "dotnet publish werkzeug/Tool.csproj endete mit 3: Build FAILED.");
    // No script of this name exists, so the start itself fails. rfind with position 0 can match
    // only at the beginning, which makes it a prefix check.
    EXPECT_EQ(Meldung([&] { Weg("fehlt").InstallierenAsync("neueste", {}); }).rfind("dotnet oder git fehlt: ", 0), 0u);
    EXPECT_EQ(Worktrees().find("worktree ", 1), std::string::npos) << Worktrees();
    EXPECT_FALSE(fs::exists(ordner / "bau" / "tool" / "2026.101.0"));
    EXPECT_FALSE(fs::exists(ordner / "bau" / "tool" / "2026.101.0.teil"));
    // Without this the search below could look through the wrong folder and pass without having
    // checked anything.
    ASSERT_EQ(fs::temp_directory_path(), eigenerTemp);
    for (const auto& e : fs::directory_iterator(attrappen::EigenerTemp(eigenerTemp)))
        EXPECT_FALSE(e.path().filename().string().starts_with("steuerhof-bau-") &&
                     fs::exists(e.path() / "werkzeug" / "Tool.csproj"))
            << e.path();
    // A folder without the program does not count as installed.
    fs::create_directories(ordner / "bau" / "tool" / "2026.101.0");
    EXPECT_TRUE(Weg("dotnet-gut").Installiert().empty());
}

TEST(BauWegRegeln, FassungUndLetzteZeile) {
    using namespace std::chrono;
    // The parts are month * 100 + day and hour * 100 + minute, without leading zeros: 3 * 100 + 5
    // = 305 and 7 * 100 + 4 = 704. Seconds are dropped, as the next case shows.
    EXPECT_EQ(BauWeg::Fassung(sys_days(2025y / 3 / 5) + 7h + 4min), "2025.305.704");
    EXPECT_EQ(BauWeg::Fassung(sys_days(2025y / 12 / 31) + 23h + 59min + 59s), "2025.1231.2359");
    EXPECT_EQ(BauWeg::Letzte("a\n  b  \n\n"), "b");
    EXPECT_EQ(BauWeg::Letzte(""), "");
    // Without a repository, installing raises an error, while asking for the newest version just
    // yields nothing.
    const BauWeg ohneRepo({}, [] { return std::optional<std::string>(); }, "/x", {.Projekt = "p/P.csproj", .Programm = "P"}, {});
    EXPECT_EQ(Meldung([&] { ohneRepo.InstallierenAsync("neueste", {}); }),
              "Kein Repo auf diesem Rechner – der Weg bau braucht eines.");
    EXPECT_EQ(ohneRepo.NeuesteAsync({}), std::nullopt);
}

}  // namespace
}  // namespace orvane::helfer
