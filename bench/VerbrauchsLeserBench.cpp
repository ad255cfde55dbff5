// The usage reader over a generated corpus of 14 days of session logs (about 200 MB, a fifth of
// it answer lines), beside jq summing the same answers' output tokens in the same run. The reader
// must reach at least three times jq's throughput.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "helfer/VerbrauchsLeser.h"
#include "plattform/Prozess.h"

namespace {

namespace fs = std::filesystem;

// Writing the logs and adding up their totals happen together, so Ausgabe is the exact sum both
// benchmarks must find. The files exist only as long as the object.
struct Korpus {
    fs::path Ordner;
    std::vector<std::string> Dateien;
    std::uint64_t Bytes = 0;
    std::int64_t Ausgabe = 0;

    Korpus() {
        // The process id keeps two runs at the same time out of each other's folder.
        Ordner = fs::temp_directory_path() / ("verbrauch-bench-" + std::to_string(::getpid()));
        // The fixed seed gives the same token counts in every run.
        std::mt19937 zufall(7);
        const std::string fuell(1400, 'x');
        int nr = 0;
        // 14 days, a few sessions a day.
        for (int tag = 0; tag < 14; ++tag) {
            // nr runs on across the days while s starts again, so each of the three project
            // folders gets 14 files and no file name or message id occurs twice: day 1, session 2
            // is number 5.
            for (int s = 0; s < 3; ++s, ++nr) {
                auto projekt = Ordner / "projects" / ("-w-repo" + std::to_string(s));
                fs::create_directories(projekt);
                auto pfad = projekt / ("sitzung-" + std::to_string(nr) + ".jsonl");
                std::ofstream aus(pfad, std::ios::binary);
                std::string zeile;
                for (int i = 0; i < 3200; ++i) {
                    if (i % 5 == 0) {
                        int ausgabe = static_cast<int>(zufall() % 2000);
                        Ausgabe += ausgabe;
                        zeile = R"({"parentUuid":"p","type":"assistant","timestamp":"2030-01-)" +
                                std::to_string(10 + tag) + R"(T10:00:00Z","message":{"id":"msg_)" + std::to_string(nr) +
                                "_" + std::to_string(i) +
                                R"(","model":"claude-opus-4","usage":{"input_tokens":12,"cache_read_input_tokens":30000,"cache_creation_input_tokens":200,"output_tokens":)" +
                                std::to_string(ausgabe) + R"(},"content":[{"type":"text","text":")" + fuell + R"("}]}})";
                    } else {
                        zeile = R"({"parentUuid":"p","type":"user","timestamp":"2030-01-01T10:00:00Z","message":{"role":"user","content":[{"type":"text","text":")" +
                                fuell + R"("}]},"uuid":"u)" + std::to_string(i) + R"("})";
                    }
                    zeile += '\n';
                    // Counted after the newline is appended, so Bytes matches the file sizes.
                    Bytes += zeile.size();
                    aus << zeile;
                }
                Dateien.push_back(pfad.string());
            }
        }
    }
    ~Korpus() {
        std::error_code fehler;
        // The overload with an error code reports a failed removal without throwing, which in a
        // destructor would end the program.
        fs::remove_all(Ordner, fehler);
    }
};

// The corpus is built on the first call and shared afterwards. Both benchmarks call this before
// their loop, so generating the files is not timed.
Korpus& Daten() {
    static Korpus korpus;
    return korpus;
}

void VerbrauchsLeserLies(benchmark::State& state) {
    auto& korpus = Daten();
    for (auto _ : state) {
        // A new reader each round, so nothing kept in the object carries over from the round
        // before.
        orvane::helfer::VerbrauchsLeser leser("pc", {.Claude = {korpus.Ordner / "projects"}});
        auto berichte = leser.Lies();
        std::int64_t ausgabe = 0;
        for (const auto& bericht : berichte)
            for (const auto& posten : *bericht.Posten) ausgabe += posten.Ausgabe;
        if (ausgabe != korpus.Ausgabe) state.SkipWithError("falsche Summe");
        benchmark::DoNotOptimize(ausgabe);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * korpus.Bytes));
}

void JqSumme(benchmark::State& state) {
    auto& korpus = Daten();
    // With -n jq leaves the input to the filter, so inputs yields every line of all files;
    // otherwise the first line would be taken as the filter's own input and missed. reduce holds
    // one line at a time.
    std::vector<std::string> argumente{
        "-n", "reduce inputs as $z (0; if $z.type == \"assistant\" then . + $z.message.usage.output_tokens else . end)"};
    argumente.insert(argumente.end(), korpus.Dateien.begin(), korpus.Dateien.end());
    for (auto _ : state) {
        auto ergebnis = orvane::plattform::Prozess::Laufe({.Programm = "jq", .Argumente = argumente});
        // The exit code is tested first, because stoll throws when a failed jq has printed no
        // number.
        if (ergebnis.Code != 0 || std::stoll(ergebnis.Ausgabe) != korpus.Ausgabe) state.SkipWithError("jq scheiterte");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * korpus.Bytes));
}

// Real time is needed for the comparison: jq works in a child process, whose CPU time the
// benchmark's own thread does not show.
BENCHMARK(VerbrauchsLeserLies)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(JqSumme)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
