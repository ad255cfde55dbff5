// Taking in a 200 MB release package (digest, signature, unpacking, assembling, moving into
// place) against what a shell would do with the same file: sha256sum, then bsdtar -xf.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "modell/mcp/Fassungssignatur.h"
#include "plattform/Archiv.h"
#include "plattform/Datei.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "waechter/Lager.h"

namespace {

namespace fs = std::filesystem;
using orvane::attrappen::TempOrdner;

struct Paket {
    TempOrdner Ordner;
    fs::path Datei;
    orvane::modell::FassungsAuftrag Auftrag;

    Paket() {
        // Incompressible bytes, as program files mostly are once compressed.
        std::vector<std::uint8_t> bytes(200u << 20);
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (auto& b : bytes) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            b = static_cast<std::uint8_t>(x >> 32);
        }
        orvane::plattform::Datei::Ersetze(Ordner / "inhalt" / "orvane-steuerhof-helfer", bytes);
        orvane::plattform::Datei::Ersetze(Ordner / "inhalt" / "orvane-steuerhof-mcp", std::string_view("mcp"));
        Datei = Ordner / "paket.zip";
        orvane::plattform::Archiv::PackeOrdner(Ordner / "inhalt", Datei, orvane::plattform::ArchivFormat::Zip);
        auto sha = orvane::plattform::DateiHashHex(Datei);
        Auftrag = {.Fassung = "1.0.0.2",
                   .Sha256 = sha,
                   .Signatur = orvane::modell::Fassungssignatur::Signiere(
                       orvane::attrappen::Testdatei("krypto/produkt-sec1.pem"), "1.0.0.2", "linux-x64", sha)};
    }
};

Paket& Einmal() {
    static Paket paket;
    return paket;
}

class Keine : public orvane::waechter::IQuelle {
public:
    orvane::waechter::Zielantwort ZielAsync(std::string_view, std::stop_token) override { return {std::nullopt, false}; }
    bool PaketHolenAsync(std::string_view, const fs::path&, std::stop_token) override { return false; }
    bool BerichtAsync(const orvane::modell::Starterbericht&, std::stop_token) override { return false; }
};

void Aufnehmen(benchmark::State& state) {
    auto& paket = Einmal();
    auto schluessel = std::string(orvane::plattform::Text::Getrimmt(
        orvane::attrappen::Testdatei("krypto/produkt-sec1.pub.b64")));
    Keine quelle;
    for (auto _ : state) {
        TempOrdner ziel;
        orvane::waechter::Lager lager(ziel / "daten", "linux-x64", schluessel);
        if (lager.AufnehmenAsync(paket.Datei, paket.Auftrag, quelle, {})) state.SkipWithError("nicht aufgenommen");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(paket.Datei)));
}
BENCHMARK(Aufnehmen)->Unit(benchmark::kMillisecond)->UseRealTime();

void Sha256sumUndBsdtar(benchmark::State& state) {
    auto& paket = Einmal();
    for (auto _ : state) {
        TempOrdner ziel;
        auto lauf = orvane::plattform::Prozess::Laufe(orvane::plattform::ProzessAufruf{
            .Programm = "sh",
            .Argumente = {"-c", "sha256sum \"$1\" >/dev/null && bsdtar -xf \"$1\" -C \"$2\"", "sh",
                          paket.Datei.string(), ziel.Pfad().string()}});
        if (lauf.Code != 0) state.SkipWithError("sha256sum oder bsdtar scheiterte");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(paket.Datei)));
}
BENCHMARK(Sha256sumUndBsdtar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
