// SHA-256 over a file, the digest every download, release package and stored artefact goes
// through. The file is written once per run; the page cache holds it, so the figure is the
// digest's own speed plus reading from memory.

#include "plattform/Krypto.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orvane::plattform;

constexpr std::size_t Groesse = 64 * 1024 * 1024;

class GrosseDatei {
public:
    GrosseDatei() {
        std::string muster = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
        int fd = mkstemp(muster.data());
        if (fd < 0) std::abort();
        ::close(fd);
        pfad_ = muster;
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
        std::ofstream aus(pfad_, std::ios::binary | std::ios::trunc);
        for (std::size_t geschrieben = 0; geschrieben < Groesse; geschrieben += block.size())
            aus.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    ~GrosseDatei() {
        std::error_code fehler;
        fs::remove(pfad_, fehler);
    }
    const fs::path& Pfad() const { return pfad_; }

private:
    fs::path pfad_;
};

void Sha256Datei(benchmark::State& state) {
    GrosseDatei datei;
    for (auto _ : state) benchmark::DoNotOptimize(DateiHashHex(datei.Pfad()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Groesse));
}
BENCHMARK(Sha256Datei)->Unit(benchmark::kMillisecond);

// The same digest over memory, to tell the digest apart from reading the file.
void Sha256Speicher(benchmark::State& state) {
    Bytes daten(Groesse);
    for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(i * 131 % 251);
    for (auto _ : state) benchmark::DoNotOptimize(Sha256(daten));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Groesse));
}
BENCHMARK(Sha256Speicher)->Unit(benchmark::kMillisecond);

}  // namespace
