// PNG and GIF decoding beside the reference libraries in the same run: a 12-megapixel RGBA PNG
// that libpng writes here, decoded by PngDecoder and by libpng; a 3-megapixel GIF that giflib
// writes here, decoded by GifDecoder and by giflib. Items per second are pixels per second.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bilder/GifDecoder.h"
#include "bilder/PngDecoder.h"

namespace {

constexpr int PngBreite = 4000, PngHoehe = 3000;
constexpr int GifBreite = 2000, GifHoehe = 1500;

// Smooth areas with some noise, like a photograph with flat parts.
std::uint8_t Wert(int x, int y, int k) {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return static_cast<std::uint8_t>((x * (k + 1) + y * (3 - k)) / 16 + (h >> 29));
}

const std::vector<std::uint8_t>& PngDatei() {
    static const std::vector<std::uint8_t> datei = [] {
        std::vector<std::uint8_t> rgba(std::size_t{PngBreite} * PngHoehe * 4);
        for (int y = 0; y < PngHoehe; ++y)
            for (int x = 0; x < PngBreite; ++x)
                for (int k = 0; k < 4; ++k)
                    rgba[(std::size_t{static_cast<std::size_t>(y)} * PngBreite + x) * 4 + k] = k == 3 ? 255 : Wert(x, y, k);
        png_image bild{};
        bild.version = PNG_IMAGE_VERSION;
        bild.width = PngBreite;
        bild.height = PngHoehe;
        bild.format = PNG_FORMAT_RGBA;
        png_alloc_size_t groesse = 0;
        png_image_write_to_memory(&bild, nullptr, &groesse, 0, rgba.data(), 0, nullptr);
        std::vector<std::uint8_t> aus(groesse);
        png_image_write_to_memory(&bild, aus.data(), &groesse, 0, rgba.data(), 0, nullptr);
        aus.resize(groesse);
        return aus;
    }();
    return datei;
}

int GifSchreiben(GifFileType* gif, const GifByteType* daten, int n) {
    auto* aus = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    aus->insert(aus->end(), daten, daten + n);
    return n;
}

struct GifQuelle {
    const std::vector<std::uint8_t>* daten;
    std::size_t pos = 0;
};

int GifLesen(GifFileType* gif, GifByteType* ziel, int n) {
    auto* q = static_cast<GifQuelle*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), q->daten->size() - q->pos);
    std::memcpy(ziel, q->daten->data() + q->pos, k);
    q->pos += k;
    return static_cast<int>(k);
}

const std::vector<std::uint8_t>& GifDatei() {
    static const std::vector<std::uint8_t> datei = [] {
        std::vector<std::uint8_t> aus;
        int fehler = 0;
        GifFileType* gif = EGifOpen(&aus, GifSchreiben, &fehler);
        std::vector<GifColorType> farben(256);
        for (int i = 0; i < 256; ++i)
            farben[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), static_cast<GifByteType>(i * 7)};
        ColorMapObject* tabelle = GifMakeMapObject(256, farben.data());
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, GifBreite, GifHoehe, 8, 0, tabelle);
        EGifPutImageDesc(gif, 0, 0, GifBreite, GifHoehe, false, nullptr);
        std::vector<GifPixelType> zeile(GifBreite);
        for (int y = 0; y < GifHoehe; ++y) {
            for (int x = 0; x < GifBreite; ++x) zeile[x] = Wert(x, y, 1);
            EGifPutLine(gif, zeile.data(), GifBreite);
        }
        EGifCloseFile(gif, &fehler);
        GifFreeMapObject(tabelle);
        return aus;
    }();
    return datei;
}

void PngUnser(benchmark::State& state) {
    const auto& datei = PngDatei();
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::PngDecoder::Decode(datei).Rgba().data());
    state.SetItemsProcessed(state.iterations() * PngBreite * PngHoehe);
}

void PngLibpng(benchmark::State& state) {
    const auto& datei = PngDatei();
    std::vector<std::uint8_t> rgba(std::size_t{PngBreite} * PngHoehe * 4);
    for (auto _ : state) {
        png_image bild{};
        bild.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&bild, datei.data(), datei.size());
        bild.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&bild, nullptr, rgba.data(), 0, nullptr);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * PngBreite * PngHoehe);
}

void GifUnser(benchmark::State& state) {
    const auto& datei = GifDatei();
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::GifDecoder::Decode(datei).Rgba().data());
    state.SetItemsProcessed(state.iterations() * GifBreite * GifHoehe);
}

void GifGiflib(benchmark::State& state) {
    const auto& datei = GifDatei();
    for (auto _ : state) {
        GifQuelle quelle{&datei};
        int fehler = 0;
        GifFileType* gif = DGifOpen(&quelle, GifLesen, &fehler);
        DGifSlurp(gif);
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
        DGifCloseFile(gif, &fehler);
    }
    state.SetItemsProcessed(state.iterations() * GifBreite * GifHoehe);
}

}  // namespace

BENCHMARK(PngUnser)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(GifUnser)->Unit(benchmark::kMillisecond);
BENCHMARK(GifGiflib)->Unit(benchmark::kMillisecond);
