// PNG and GIF decoding of a 2048 x 1536 photo-like picture beside the reference libraries in the
// same run: libpng writes the PNG at its defaults and decodes it through its simplified interface;
// giflib quantises the picture to 256 colours with its own quantiser, writes the GIF and decodes
// it, followed by the palette step to RGBA. Each round decodes once on each side into a fresh
// RGBA image, one thread each; the pixels are compared first.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/hilfen/Fotobild.h"
#include "bench/hilfen/Wechselmessung.h"
#include "bilder/GifDecoder.h"
#include "bilder/PngDecoder.h"

namespace {

constexpr int Breite = 2048, Hoehe = 1536;
constexpr std::size_t Pixel = std::size_t{Breite} * Hoehe;

const std::vector<std::uint8_t>& Foto() {
    static const std::vector<std::uint8_t> rgba = orvane::bench::Fotobild(Breite, Hoehe);
    return rgba;
}

const std::vector<std::uint8_t>& PngDatei() {
    static const std::vector<std::uint8_t> datei = [] {
        png_image bild{};
        bild.version = PNG_IMAGE_VERSION;
        bild.width = Breite;
        bild.height = Hoehe;
        bild.format = PNG_FORMAT_RGBA;
        png_alloc_size_t groesse = 0;
        png_image_write_to_memory(&bild, nullptr, &groesse, 0, Foto().data(), 0, nullptr);
        std::vector<std::uint8_t> aus(groesse);
        png_image_write_to_memory(&bild, aus.data(), &groesse, 0, Foto().data(), 0, nullptr);
        aus.resize(groesse);
        return aus;
    }();
    return datei;
}

std::vector<std::uint8_t> PngReferenz() {
    const auto& datei = PngDatei();
    std::vector<std::uint8_t> rgba(Pixel * 4);
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&bild, datei.data(), datei.size());
    bild.format = PNG_FORMAT_RGBA;
    png_image_finish_read(&bild, nullptr, rgba.data(), 0, nullptr);
    return rgba;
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
        std::vector<GifByteType> r(Pixel), g(Pixel), b(Pixel), index(Pixel);
        for (std::size_t i = 0; i < Pixel; ++i) {
            r[i] = Foto()[4 * i];
            g[i] = Foto()[4 * i + 1];
            b[i] = Foto()[4 * i + 2];
        }
        int farbenAnzahl = 256;
        std::vector<GifColorType> farben(256);
        GifQuantizeBuffer(Breite, Hoehe, &farbenAnzahl, r.data(), g.data(), b.data(), index.data(), farben.data());
        std::vector<std::uint8_t> aus;
        int fehler = 0;
        GifFileType* gif = EGifOpen(&aus, GifSchreiben, &fehler);
        ColorMapObject* tabelle = GifMakeMapObject(256, farben.data());
        EGifPutScreenDesc(gif, Breite, Hoehe, 8, 0, tabelle);
        EGifPutImageDesc(gif, 0, 0, Breite, Hoehe, false, nullptr);
        for (int y = 0; y < Hoehe; ++y) EGifPutLine(gif, index.data() + static_cast<std::size_t>(y) * Breite, Breite);
        EGifCloseFile(gif, &fehler);
        GifFreeMapObject(tabelle);
        return aus;
    }();
    return datei;
}

// giflib decodes to palette indices; a caller wanting pixels maps them through the colour table.
std::vector<std::uint8_t> GifReferenz() {
    GifQuelle quelle{&GifDatei()};
    int fehler = 0;
    GifFileType* gif = DGifOpen(&quelle, GifLesen, &fehler);
    DGifSlurp(gif);
    const SavedImage& bild = gif->SavedImages[0];
    const ColorMapObject* tabelle = bild.ImageDesc.ColorMap != nullptr ? bild.ImageDesc.ColorMap : gif->SColorMap;
    std::uint32_t palette[256] = {};
    for (int i = 0; i < tabelle->ColorCount; ++i) {
        const GifColorType& f = tabelle->Colors[i];
        const std::uint8_t z[4] = {f.Red, f.Green, f.Blue, 255};
        std::memcpy(&palette[i], z, 4);
    }
    std::vector<std::uint8_t> rgba(Pixel * 4);
    const GifByteType* index = bild.RasterBits;
    for (std::size_t i = 0; i < Pixel; ++i) std::memcpy(rgba.data() + 4 * i, &palette[index[i]], 4);
    DGifCloseFile(gif, &fehler);
    return rgba;
}

bool Gleich(const orvane::bilder::RgbaImage& unser, const std::vector<std::uint8_t>& ihr) { return unser.Rgba() == ihr; }

void Png(benchmark::State& state) {
    orvane::bench::Wechselnd(
        state, Breite * Hoehe, [] { return orvane::bilder::PngDecoder::Decode(PngDatei()); }, PngReferenz, Gleich);
}

void Gif(benchmark::State& state) {
    orvane::bench::Wechselnd(
        state, Breite * Hoehe, [] { return orvane::bilder::GifDecoder::Decode(GifDatei()); }, GifReferenz, Gleich);
}

}  // namespace

// Eleven rounds each.
BENCHMARK(Png)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Gif)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
