// The done-on-main check on a repository of 50,000 commits (its fetch memoised) beside the two
// git reads it consists of, run alone: "git show" of the roadmap and "git log -F --grep".

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "kunde/GitInfo.h"
#include "mcp/werkzeuge/SchonErledigt.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using orvane::attrappen::TempOrdner;
using orvane::plattform::Prozess;

// Generates a long linear history in a bare repository, clones it, and times the check and the
// bare git reads on that clone. The Repo constructor also fixes the clock and runs one fetch up
// front, so the measured calls find the memo filled. Both benchmarks obtain the same Repo from
// Gemeinsam before their loops start.
constexpr int Commits = 50000;

struct Repo {
    TempOrdner Ordner;
    fs::path Origin = Ordner / "origin.git";
    fs::path Klon = Ordner / "klon";
    orvane::modell::Aufgabe Aufgabe{.Projekt = "o/r", .Bereich = "UI", .Etappe = "UI", .Kennung = "UI.99"};

    Repo() {
        // The branch is named explicitly because the import writes refs/heads/main; HEAD then
        // points at it whatever the user's git default is, and the clone checks it out.
        Prozess::Laufe({.Programm = "git", .Argumente = {"init", "-q", "--bare", "-b", "main", Origin.string()}});
        // All commits lie within the 45 days the check looks at, none names the identifier.
        const auto jetzt = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        std::string strom;
        const std::string roadmap = "# UI\n\n| Kennung | Titel | Stand |\n|---|---|---|\n| UI.3 | Knopf | fertig |\n";
        for (int i = 0; i < Commits; ++i) {
            // Commits lie one minute apart, oldest first. The first is 50,000 minutes old, about
            // 34.7 days, and the last one minute. Above 64,800 commits the oldest would fall out
            // of the 45 days.
            const auto zeit = std::to_string(jetzt - (Commits - i) * 60);
            const auto nachricht = "Arbeit " + std::to_string(i);
            // "data" takes a length in bytes: "Arbeit 0" gives "data 8". With no "from" line,
            // fast-import puts each commit on the current tip of the branch, which keeps the
            // history linear.
            strom += "commit refs/heads/main\ncommitter T <t@example.org> " + zeit + " +0000\ndata " +
                     std::to_string(nachricht.size()) + "\n" + nachricht + "\n";
            // Only the first commit writes the roadmap. Later ones inherit its tree, so the file
            // is still readable at the tip.
            if (i == 0) {
                strom += "M 100644 inline UI/docs/roadmap.md\ndata " + std::to_string(roadmap.size()) + "\n" + roadmap;
            }
            strom += "\n";
        }
        Prozess::Laufe({.Programm = "git", .Argumente = {"-C", Origin.string(), "fast-import", "--quiet"},
                        .Eingabe = strom});
        Prozess::Laufe({.Programm = "git", .Argumente = {"clone", "-q", Origin.string(), Klon.string()}});
        // One fixed moment: the memo never lets a fetch run again during the measurement.
        const auto fest = std::chrono::steady_clock::now();
        // The clock is set before the fetch, so that the memo is filled under the same time that
        // later checks see. The lambda copies the moment because it outlives this constructor.
        orvane::mcp::SchonErledigt::SetzeUhr([fest] { return fest; });
        orvane::mcp::SchonErledigt::HoleAsync(Klon.string());
    }
};

Repo& Gemeinsam() {
    static Repo repo;
    return repo;
}

void Pruefung(benchmark::State& state) {
    auto& repo = Gemeinsam();
    for (auto _ : state) {
        auto befund = orvane::mcp::SchonErledigt::PruefeAsync(repo.Klon.string(), &repo.Aufgabe, "UI.99");
        benchmark::DoNotOptimize(befund);
    }
}

void GitAllein(benchmark::State& state) {
    auto& repo = Gemeinsam();
    const auto wurzel = repo.Klon.string();
    for (auto _ : state) {
        auto roadmap = orvane::kunde::GitInfo::GitTextAsync(wurzel, std::chrono::seconds(5),
                                                            {"show", "origin/main:UI/docs/roadmap.md"});
        // With -F the dot in "UI.99" matches only a dot. No message contains it, so git has to go
        // through all commits in the period before it returns an empty result.
        auto log = orvane::kunde::GitInfo::GitTextAsync(
            wurzel, std::chrono::seconds(5),
            {"log", "origin/main", "--since=45.days", "--format=%h %s", "-F", "--grep=UI.99"});
        benchmark::DoNotOptimize(roadmap);
        benchmark::DoNotOptimize(log);
    }
}

BENCHMARK(Pruefung)->Unit(benchmark::kMillisecond);
BENCHMARK(GitAllein)->Unit(benchmark::kMillisecond);

}  // namespace
