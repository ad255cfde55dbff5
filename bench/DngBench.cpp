// DNG raw reading and development of a 24-megapixel 14-bit file from the tests' DNG writer,
// beside LibRaw (the reference, linked only here) unpacking and developing the same bytes with
// bilinear interpolation in the same run. Items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <libraw/libraw.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bilder/dng/DngReader.h"
#include "tests/bilder/DngSchreiber.h"

namespace {

// Both benchmarks take one byte vector that Datei builds at its first call and keeps, so writing
// the file falls outside the timed loops. Eigener goes from bytes to image in two calls, while
// LibRawBilinear leads one LibRaw object through open, unpack, process and copy-out, then recycles
// it for the next round.
constexpr int Breite = 6000;
constexpr int Hoehe = 4000;

const std::vector<std::uint8_t>& Datei() {
    static const std::vector<std::uint8_t> datei = [] {
        orvane::bilder::test::DngEntwurf e;
        e.Breite = Breite;
        e.Hoehe = Hoehe;
        e.Bits = 14;
        e.ZeilenJeStreifen = 64;
        e.Schwarz = 512;
        e.Weiss = 16383;
        e.Neutral = {0.5, 1, 0.7};
        e.Matrix = {0.8, -0.2, -0.1, -0.4, 1.2, 0.2, -0.1, 0.2, 0.6};
        e.Proben.resize(static_cast<std::size_t>(Breite) * Hoehe);
        std::uint32_t zufall = 99;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x) {
                // The unsigned product wraps modulo 2^32, so the fixed start value gives the same
                // noise in each run.
                zufall = zufall * 1103515245u + 12345u;
                const double licht = 4000 + 3000 * std::sin(x * 0.003) * std::cos(y * 0.002);
                // Samples where exactly one of x and y is odd, two of four in each 2 × 2 cell, are
                // raised by 1.6. The largest possible value is 7000 * 1.6 + 255 = 11455 and the
                // smallest 1000, so all lie between Schwarz and Weiss.
                e.Proben[static_cast<std::size_t>(y) * Breite + x] =
                    static_cast<std::uint16_t>(licht * ((x & 1) + (y & 1) == 1 ? 1.6 : 1.0) + (zufall >> 24));
            }
        return orvane::bilder::test::SchreibeDng(e);
    }();
    return datei;
}

void Eigener(benchmark::State& state) {
    const auto& d = Datei();
    for (auto _ : state) {
        const auto roh = orvane::bilder::dng::DngReader::ReadRaw(d);
        benchmark::DoNotOptimize(orvane::bilder::dng::DngReader::Develop(&roh).Rgba().data());
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

void LibRawBilinear(benchmark::State& state) {
    const auto& d = Datei();
    LibRaw raw;
    for (auto _ : state) {
        if (raw.open_buffer(const_cast<std::uint8_t*>(d.data()), d.size()) != LIBRAW_SUCCESS || raw.unpack() != LIBRAW_SUCCESS) {
            state.SkipWithError("LibRaw liest die Datei nicht.");
            break;
        }
        raw.imgdata.params.user_qual = 0;  // bilinear
        raw.imgdata.params.output_bps = 8;
        if (raw.dcraw_process() != LIBRAW_SUCCESS) {
            state.SkipWithError("LibRaw entwickelt die Datei nicht.");
            break;
        }
        int fehler = 0;
        libraw_processed_image_t* bild = raw.dcraw_make_mem_image(&fehler);
        benchmark::DoNotOptimize(bild);
        // dcraw_make_mem_image allocates a new image each round; without this call memory would
        // grow with the iterations.
        LibRaw::dcraw_clear_mem(bild);
        raw.recycle();
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

}  // namespace

BENCHMARK(Eigener)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(LibRawBilinear)->Unit(benchmark::kMillisecond)->MinTime(2);
