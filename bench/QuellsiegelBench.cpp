// Sending a foreign-build source: packing a folder into a gzip-compressed tar and sealing it for
// the receiving computer, measured beside `tar -czf` of the same tree in the same run. The tree
// holds 100,000 small files and two 300 MB files; it is written once and the page cache holds it,
// so both sides read from memory. The counter SpeicherzuwachsMiB is the growth of the process's
// peak resident size over the run (the sealing keeps three 1 MiB buffers, packing streams every
// file).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Base64.h"
#include "plattform/Prozess.h"
#include "plattform/Schluessel.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

constexpr int KleineDateien = 100000;
constexpr std::size_t GrosseDatei = 300u * 1024 * 1024;

// Text-like content: words picked by a linear congruential generator, so gzip has real work.
std::string Inhalt(std::size_t laenge, std::uint32_t saat) {
    static const char* woerter[] = {"bauen ", "quelle ", "signatur ", "rechner ", "ziel ", "fremdbau ",
                                    "0x3f9a ", "return ", "{\n", "}\n", "steuerhof ", "block "};
    std::string text;
    text.reserve(laenge + 16);
    while (text.size() < laenge) {
        saat = saat * 1664525u + 1013904223u;
        text += woerter[(saat >> 16) % 12];
    }
    text.resize(laenge);
    return text;
}

long SpitzeKiB() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss;
}

class Baum {
public:
    Baum() {
        wurzel_ = fs::temp_directory_path() / ("orvane-quellsiegel-bench-" + std::to_string(::getpid()));
        fs::create_directories(wurzel_ / "quelle");
        for (int i = 0; i < KleineDateien; ++i) {
            fs::path ordner = wurzel_ / "quelle" / ("teil" + std::to_string(i / 1000));
            if (i % 1000 == 0) fs::create_directories(ordner);
            std::ofstream(ordner / ("datei" + std::to_string(i) + ".cs"), std::ios::binary)
                << Inhalt(200 + i % 400, static_cast<std::uint32_t>(i));
        }
        std::string block = Inhalt(1 << 20, 7);
        for (const char* name : {"gross1.bin", "gross2.bin"}) {
            std::ofstream aus(wurzel_ / "quelle" / name, std::ios::binary);
            for (std::size_t n = 0; n < GrosseDatei; n += block.size()) {
                block[n / block.size() % block.size()] ^= 0x5a;  // no two MiB alike
                aus.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
    }
    ~Baum() {
        std::error_code fehler;
        fs::remove_all(wurzel_, fehler);
    }
    fs::path Quelle() const { return wurzel_ / "quelle"; }
    fs::path Datei(const char* name) const { return wurzel_ / name; }

private:
    fs::path wurzel_;
};

const Baum& DerBaum() {
    static const Baum baum;
    return baum;
}

void PackenUndVersiegeln(benchmark::State& state) {
    const Baum& baum = DerBaum();
    plattform::Schluessel absender = plattform::Schluessel::ErzeugeP256();
    plattform::Schluessel empfaenger = plattform::Schluessel::ErzeugeP256();
    std::string empfaengerText = plattform::Base64::Kodiere(empfaenger.OeffentlichDer());
    std::string kontext = modell::Quellsiegel::Kontext("fremdbau-0123456789abcdef", "pc1", "pc2");
    long vorher = SpitzeKiB();
    for (auto _ : state) {
        {
            std::ofstream tar(baum.Datei("quelle.tar.gz"), std::ios::binary | std::ios::trunc);
            benchmark::DoNotOptimize(modell::Quellarchiv::PackenAsync(baum.Quelle(), tar));
        }
        std::ifstream ein(baum.Datei("quelle.tar.gz"), std::ios::binary);
        std::ofstream aus(baum.Datei("quelle.ofq"), std::ios::binary | std::ios::trunc);
        modell::Quellsiegel::VerschluesselnAsync(ein, aus, kontext, empfaengerText, absender);
    }
    state.counters["SpeicherzuwachsMiB"] = static_cast<double>(SpitzeKiB() - vorher) / 1024.0;
}
BENCHMARK(PackenUndVersiegeln)->Unit(benchmark::kSecond)->Iterations(2);

// The reference: the same tree through tar with gzip.
void TarCzf(benchmark::State& state) {
    const Baum& baum = DerBaum();
    for (auto _ : state) {
        auto ergebnis = plattform::Prozess::Laufe({.Programm = "tar",
                                                   .Argumente = {"-czf", baum.Datei("referenz.tar.gz").string(), "-C",
                                                                 baum.Quelle().string(), "."}});
        if (ergebnis.Code != 0) state.SkipWithError("tar -czf ist fehlgeschlagen");
    }
}
BENCHMARK(TarCzf)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
