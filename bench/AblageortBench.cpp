// Copying a file into the local store with its SHA-256, in one pass (Ablageort::KopierenAsync),
// beside the two programs that do the same in two: `cp` and then `sha256sum` over the copy. The
// source is written once per run and stays in the page cache, so the figures compare the copy
// and digest work, not the disk.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kunde/Ablageort.h"
#include "plattform/Prozess.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

constexpr std::size_t Groesse = 256 * 1024 * 1024;

class Ordner {
public:
    Ordner() {
        std::string muster = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (::mkdtemp(muster.data()) == nullptr) std::abort();
        pfad_ = muster;
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
        std::ofstream aus(Quelle(), std::ios::binary | std::ios::trunc);
        for (std::size_t geschrieben = 0; geschrieben < Groesse; geschrieben += block.size())
            aus.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    ~Ordner() {
        std::error_code fehler;
        fs::remove_all(pfad_, fehler);
    }
    fs::path Quelle() const { return pfad_ / "quelle.bin"; }
    fs::path Ziel() const { return pfad_ / "ablage" / "ziel.bin"; }

private:
    fs::path pfad_;
};

Ordner& Daten() {
    static Ordner ordner;
    return ordner;
}

void KopierenAsync(benchmark::State& state) {
    auto& d = Daten();
    for (auto _ : state) benchmark::DoNotOptimize(kunde::Ablageort::KopierenAsync(d.Quelle(), d.Ziel()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Groesse));
}
BENCHMARK(KopierenAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void CpDannSha256sum(benchmark::State& state) {
    auto& d = Daten();
    fs::create_directories(d.Ziel().parent_path());
    for (auto _ : state) {
        auto cp = plattform::Prozess::Laufe({.Programm = "cp", .Argumente = {d.Quelle().string(), d.Ziel().string()}});
        auto sha = plattform::Prozess::Laufe({.Programm = "sha256sum", .Argumente = {d.Ziel().string()}});
        if (cp.Code != 0 || sha.Code != 0) state.SkipWithError("cp oder sha256sum gescheitert");
        benchmark::DoNotOptimize(sha.Ausgabe);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Groesse));
}
BENCHMARK(CpDannSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
