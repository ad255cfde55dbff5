// WebP decoding of a 2048 x 1536 photo-like picture, lossless and lossy, beside libwebp (the
// reference, linked only here). libwebp encodes both files in the same run at its default
// settings (quality 75, method 4). Each round decodes the file once on each side into a fresh
// RGBA image that libwebp allocates itself, one thread each; the pixels are compared before any
// timing. Our lossy decoder takes the nearest chroma sample, so libwebp runs without its fancy
// upsampling (otherwise its simple interface's defaults).
#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/hilfen/Fotobild.h"
#include "bench/hilfen/Wechselmessung.h"
#include "bilder/webp/WebPDecoder.h"

namespace {

constexpr int Breite = 2048;
constexpr int Hoehe = 1536;

std::vector<std::uint8_t> Kodiere(bool verlustfrei) {
    static const std::vector<std::uint8_t> quelle = orvane::bench::Fotobild(Breite, Hoehe);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = verlustfrei ? 1 : 0;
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

struct WebPFrei {
    void operator()(std::uint8_t* p) const { WebPFree(p); }
};

std::unique_ptr<std::uint8_t, WebPFrei> ReferenzDekodiere(const std::vector<std::uint8_t>& datei) {
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    config.options.no_fancy_upsampling = 1;
    config.output.colorspace = MODE_RGBA;
    if (WebPDecode(datei.data(), datei.size(), &config) != VP8_STATUS_OK) return nullptr;
    return std::unique_ptr<std::uint8_t, WebPFrei>(config.output.u.RGBA.rgba);
}

void WebP(benchmark::State& state) {
    const auto& datei = Datei(state.range(0) != 0);
    orvane::bench::Wechselnd(
        state, std::int64_t{Breite} * Hoehe, [&] { return orvane::bilder::WebPDecoder::Decode(datei); },
        [&] { return ReferenzDekodiere(datei); },
        [](const orvane::bilder::RgbaImage& unser, const std::unique_ptr<std::uint8_t, WebPFrei>& ihr) {
            return ihr && unser.Width() == Breite && unser.Height() == Hoehe &&
                   std::memcmp(unser.Rgba().data(), ihr.get(), unser.Rgba().size()) == 0;
        });
}

}  // namespace

// Argument 1: lossless, 0: lossy. Eleven rounds.
BENCHMARK(WebP)->ArgName("verlustfrei")->Arg(1)->Arg(0)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
