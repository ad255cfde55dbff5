// The repository search of the setup program beside the shell's tools, in the same run:
// `RepoSuche::Vorschlaege` over a home of 2,000 folders holding 50 working copies (the five
// standard roots, two levels each, every copy's origin read) beside
// `find <roots> -maxdepth 3 -name .git`, and `RepoSuche::Vorschriften` for the 50 copies (one
// `git show origin/HEAD:…` each, the rules parsed) beside the same 50 `git show` in a shell loop.
// The references are started without the search for leftovers of their process group, so that
// only their own work is timed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "einrichtung/RepoSuche.h"
#include "einrichtung/Systemart.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using einrichtung::RepoSuche;

void Git(const std::vector<std::string>& argumente) {
    std::vector<std::string> alle{"-c", "user.name=b", "-c", "user.email=b@b", "-c", "init.defaultBranch=main"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    plattform::Prozess::Laufe({.Programm = "git", .Argumente = alle});
}

struct Heim {
    attrappen::TempOrdner Ordner;
    std::vector<std::string> Wurzeln;
    std::vector<std::string> Projekte;
    std::vector<std::string> Repos;

    Heim() {
        const std::string heim = (Ordner / "heim").string();
        Wurzeln = RepoSuche::StandardWurzeln(einrichtung::Systemart::Linux, heim);
        // One committed rule file, cloned once and copied for every working copy.
        const std::string datei(modell::Bauvorschriften::Dateiname);
        const std::string system(modell::Bauvorschriften::EigenesSystem());
        const auto quelle = Ordner / "quelle";
        fs::create_directories(quelle);
        Git({"-C", quelle.string(), "init", "-q"});
        Ordner.Schreibe("quelle/" + datei, R"({"vorschriften":[{"name":"paket","system":")" + system +
                                               R"(","befehl":["make"],"ergebnisse":["a"],"zeitlimit_minuten":5},{"name":"doku","system":")" +
                                               system + R"(","befehl":["make"],"ergebnisse":["b"],"zeitlimit_minuten":5}]})");
        Git({"-C", quelle.string(), "add", datei});
        Git({"-C", quelle.string(), "commit", "-q", "-m", "regeln"});
        const auto vorlage = Ordner / "vorlage";
        Git({"clone", "-q", quelle.string(), vorlage.string()});
        // Four roots below the home with 25 groups of 19 folders each: 2,000 folders.
        int nummer = 0;
        for (int w = 1; w < 5; ++w) {
            for (int g = 0; g < 25; ++g) {
                for (int u = 0; u < 19; ++u) {
                    const auto ordner = fs::path(Wurzeln[w]) / ("g" + std::to_string(g)) / ("u" + std::to_string(u));
                    if ((g * 19 + u) % 36 == 35 && Repos.size() < 50) {
                        const std::string projekt = "orvane/r" + std::to_string(nummer++);
                        fs::create_directories(ordner.parent_path());
                        fs::copy(vorlage, ordner, fs::copy_options::recursive);
                        Git({"-C", ordner.string(), "remote", "set-url", "origin", "https://github.com/" + projekt + ".git"});
                        Projekte.push_back(projekt);
                        Repos.push_back(ordner.string());
                    } else {
                        fs::create_directories(ordner);
                    }
                }
            }
        }
    }
};

const Heim& Daten() {
    static const Heim heim;
    return heim;
}

void BM_Vorschlaege(benchmark::State& zustand) {
    const auto& h = Daten();
    for (auto _ : zustand) {
        const auto gefunden = RepoSuche::Vorschlaege(h.Projekte, h.Wurzeln, &RepoSuche::Origin);
        if (gefunden.size() != h.Projekte.size()) zustand.SkipWithError("nicht alle Repos gefunden");
    }
}

// One project more that lies nowhere: the search walks every root to its end, as find does.
void BM_VorschlaegeGanz(benchmark::State& zustand) {
    const auto& h = Daten();
    auto projekte = h.Projekte;
    projekte.push_back("orvane/nirgends");
    for (auto _ : zustand) {
        const auto gefunden = RepoSuche::Vorschlaege(projekte, h.Wurzeln, &RepoSuche::Origin);
        if (gefunden.size() != h.Projekte.size()) zustand.SkipWithError("nicht alle Repos gefunden");
    }
}

void BM_Find(benchmark::State& zustand) {
    const auto& h = Daten();
    std::vector<std::string> argumente = h.Wurzeln;
    argumente.insert(argumente.end(), {"-maxdepth", "3", "-name", ".git"});
    for (auto _ : zustand) {
        const auto e =
            plattform::Prozess::Laufe({.Programm = "find", .Argumente = argumente, .NachEnde = plattform::Nachlauf::Belassen});
        benchmark::DoNotOptimize(e.Ausgabe.size());
    }
}

void BM_Vorschriften(benchmark::State& zustand) {
    const auto& h = Daten();
    for (auto _ : zustand) {
        const auto namen = RepoSuche::Vorschriften(h.Repos);
        if (namen.size() != 2) zustand.SkipWithError("Vorschriften nicht gelesen");
    }
}

void BM_GitShowSchleife(benchmark::State& zustand) {
    const auto& h = Daten();
    std::vector<std::string> argumente{"-c",
                                       "for d in \"$@\"; do git -C \"$d\" show origin/HEAD:" +
                                           std::string(modell::Bauvorschriften::Dateiname) + " >/dev/null; done",
                                       "sh"};
    argumente.insert(argumente.end(), h.Repos.begin(), h.Repos.end());
    for (auto _ : zustand) {
        const auto e =
            plattform::Prozess::Laufe({.Programm = "sh", .Argumente = argumente, .NachEnde = plattform::Nachlauf::Belassen});
        if (e.Code != 0) zustand.SkipWithError("git show schlug fehl");
    }
}

BENCHMARK(BM_Vorschlaege)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VorschlaegeGanz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vorschriften)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GitShowSchleife)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
