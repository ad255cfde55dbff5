// The HEVC intra picture decoder over 12-megapixel stills, 8 and 10 bits, without and with the
// in-loop filters (deblocking and SAO), made by x265 with the test fixtures' settings at the
// start of the run, beside libde265 decoding the same stream without worker threads (the
// reference, linked only here). Before our decoder is timed its planes are compared with the
// reference's, sample for sample. Items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <libde265/de265.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bilder/hevc/HevcPictureDecoder.h"
#include "tests/bilder/HevcStrom.h"

namespace {

constexpr int Breite = 4000;
constexpr int Hoehe = 3000;

// A smooth picture with some texture, written as planar 4:2:0 at the given depth.
void SchreibeYuv(const std::string& pfad, int tiefe) {
    std::ofstream aus(pfad, std::ios::binary);
    const int hoch = (1 << tiefe) - 1;
    std::uint32_t zufall = 7;
    auto probe = [&](double wert) {
        zufall = zufall * 1664525u + 1013904223u;
        const double rauschen = static_cast<double>(zufall >> 24) / 255.0 * 0.04 - 0.02;
        const int v = static_cast<int>(std::lround(std::clamp(wert + rauschen, 0.0, 1.0) * hoch));
        if (tiefe == 8) {
            aus.put(static_cast<char>(v));
        } else {
            aus.put(static_cast<char>(v & 255));
            aus.put(static_cast<char>(v >> 8));
        }
    };
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) probe(0.5 + 0.3 * std::sin(x / 97.0) * std::cos(y / 61.0) + 0.1 * std::sin((x + y) / 13.0));
    for (int c = 0; c < 2; ++c)
        for (int y = 0; y < Hoehe / 2; ++y)
            for (int x = 0; x < Breite / 2; ++x) probe(0.5 + 0.2 * std::sin((c ? x : y) / 45.0));
}

orvane::plattform::Bytes Strom(int tiefe, bool gefiltert) {
    const auto ordner = std::filesystem::temp_directory_path() / ("hevcbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    const std::string yuv = (ordner / "quelle.yuv").string(), hevc = (ordner / "bild.hevc").string();
    SchreibeYuv(yuv, tiefe);
    const std::string t = std::to_string(tiefe);
    const std::string befehl = "x265 --log-level error --input " + yuv + " --input-res " + std::to_string(Breite) + "x" +
                               std::to_string(Hoehe) + " --input-csp i420 --input-depth " + t + " --output-depth " + t +
                               " -D " + t + " --fps 1 --frames 1 --keyint 1 --ctu 64 --min-cu-size 16 --max-tu-size 16" +
                               " --qg-size 64 " + (gefiltert ? "--deblock 0:0 --sao" : "--no-deblock --no-sao") +
                               " --no-info -o " + hevc + " >/dev/null 2>&1";
    if (std::system(befehl.c_str()) != 0) throw std::runtime_error("x265 failed");
    std::ifstream ein(hevc, std::ios::binary);
    orvane::plattform::Bytes strom((std::istreambuf_iterator<char>(ein)), {});
    std::filesystem::remove_all(ordner);
    return strom;
}

// range(0) is the bit depth, range(1) 1 with the in-loop filters.
const orvane::plattform::Bytes& Datei(const benchmark::State& state) {
    static const orvane::plattform::Bytes dateien[4] = {Strom(8, false), Strom(10, false), Strom(8, true), Strom(10, true)};
    return dateien[(state.range(0) == 8 ? 0 : 1) + (state.range(1) != 0 ? 2 : 0)];
}

// The reference's first picture of the stream; it lives as long as the context.
const de265_image* Libde265Bild(de265_decoder_context* ctx, const orvane::plattform::Bytes& strom) {
    de265_push_data(ctx, strom.data(), static_cast<int>(strom.size()), 0, nullptr);
    de265_flush_data(ctx);
    int weiter = 1;
    const de265_image* bild = nullptr;
    while (weiter && !bild) {
        if (de265_decode(ctx, &weiter) != DE265_OK) break;
        bild = de265_get_next_picture(ctx);
    }
    return bild;
}

// Whether our planes equal the reference's, sample for sample, before anything is timed.
bool GleicheEbenen(const orvane::plattform::Bytes& strom) {
    const auto e = orvane::bilder::test::HevcBild(strom);
    const auto bild = orvane::bilder::hevc::HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
    de265_decoder_context* ctx = de265_new_decoder();
    const de265_image* ref = Libde265Bild(ctx, strom);
    bool gleich = ref != nullptr;
    const orvane::bilder::hevc::HevcPictureDecoder::Samples* ebenen[3] = {bild.Luma.get(), bild.Cb.get(), bild.Cr.get()};
    for (int c = 0; c < 3 && gleich; ++c) {
        const int w = c == 0 ? bild.Width : bild.ChromaWidth;
        const int h = c == 0 ? bild.Height : bild.ChromaHeight;
        int schritt = 0;
        const std::uint8_t* zeilen = de265_get_image_plane(ref, c, &schritt);
        const bool breit = de265_get_bits_per_pixel(ref, c) > 8;
        for (int y = 0; y < h && gleich; ++y) {
            for (int x = 0; x < w && gleich; ++x) {
                const std::uint8_t* p = zeilen + static_cast<std::ptrdiff_t>(y) * schritt + (breit ? 2 * x : x);
                const int wert = breit ? p[0] | (p[1] << 8) : p[0];
                gleich = wert == (*ebenen[c])[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            }
        }
    }
    de265_free_decoder(ctx);
    return gleich;
}

void BM_HevcDecodePicture(benchmark::State& state) {
    if (!GleicheEbenen(Datei(state))) {
        state.SkipWithError("Ebenen weichen von libde265 ab");
        return;
    }
    const auto e = orvane::bilder::test::HevcBild(Datei(state));
    for (auto _ : state) {
        auto bild = orvane::bilder::hevc::HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
        benchmark::DoNotOptimize(bild);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
BENCHMARK(BM_HevcDecodePicture)->ArgsProduct({{8, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Libde265OhneFaeden(benchmark::State& state) {
    const auto& strom = Datei(state);
    for (auto _ : state) {
        de265_decoder_context* ctx = de265_new_decoder();
        const de265_image* bild = Libde265Bild(ctx, strom);
        if (!bild) state.SkipWithError("libde265 lieferte kein Bild");
        benchmark::DoNotOptimize(bild);
        de265_free_decoder(ctx);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
BENCHMARK(BM_Libde265OhneFaeden)->ArgsProduct({{8, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
