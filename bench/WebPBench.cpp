// WebP decoding of a 12-megapixel picture, lossless and lossy, beside libwebp (the reference,
// linked only here). Both files are encoded by libwebp in the same run; items are pixels, so
// the rates read as pixels per second.
#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bilder/webp/WebPDecoder.h"

namespace {

constexpr int Breite = 4000;
constexpr int Hoehe = 3000;

std::vector<std::uint8_t> Quelle() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Breite) * Hoehe * 4);
    std::uint32_t zufall = 12345;
    for (int y = 0; y < Hoehe; ++y) {
        for (int x = 0; x < Breite; ++x) {
            zufall = zufall * 1103515245u + 12345u;
            const int rauschen = static_cast<int>(zufall >> 28);
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * Breite + x) * 4;
            p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.01) + rauschen);
            p[1] = static_cast<std::uint8_t>((x + y) / 28 + rauschen);
            p[2] = static_cast<std::uint8_t>(128 + 100 * std::cos(y * 0.013) - rauschen);
            p[3] = 255;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> Kodiere(bool verlustfrei) {
    static const std::vector<std::uint8_t> quelle = Quelle();
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = verlustfrei ? 1 : 0;
    config.method = verlustfrei ? 1 : 4;
    config.quality = verlustfrei ? 25.0f : 80.0f;
    WebPPicture bild;
    WebPPictureInit(&bild);
    bild.use_argb = verlustfrei ? 1 : 0;
    bild.width = Breite;
    bild.height = Hoehe;
    WebPPictureImportRGBA(&bild, quelle.data(), Breite * 4);
    WebPMemoryWriter schreiber;
    WebPMemoryWriterInit(&schreiber);
    bild.writer = WebPMemoryWrite;
    bild.custom_ptr = &schreiber;
    WebPEncode(&config, &bild);
    std::vector<std::uint8_t> datei(schreiber.mem, schreiber.mem + schreiber.size);
    WebPMemoryWriterClear(&schreiber);
    WebPPictureFree(&bild);
    return datei;
}

const std::vector<std::uint8_t>& Datei(bool verlustfrei) {
    static const std::vector<std::uint8_t> ohneVerlust = Kodiere(true);
    static const std::vector<std::uint8_t> mitVerlust = Kodiere(false);
    return verlustfrei ? ohneVerlust : mitVerlust;
}

void Eigener(benchmark::State& state) {
    const auto& datei = Datei(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::WebPDecoder::Decode(datei));
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

void Referenz(benchmark::State& state) {
    const auto& datei = Datei(state.range(0) != 0);
    for (auto _ : state) {
        int w = 0;
        int h = 0;
        std::uint8_t* px = WebPDecodeRGBA(datei.data(), datei.size(), &w, &h);
        benchmark::DoNotOptimize(px);
        WebPFree(px);
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

}  // namespace

// Argument 1: lossless, 0: lossy.
BENCHMARK(Eigener)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Referenz)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
