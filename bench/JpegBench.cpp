// JPEG decoding of a 12-megapixel 4:2:0 picture, baseline, progressive and arithmetic-coded,
// beside libjpeg-turbo (the reference, linked only here). All three files are encoded by
// libjpeg-turbo in the same run; items are pixels, so the rates read as pixels per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "bilder/jpeg/JpegDecoder.h"

namespace {

constexpr int Breite = 4000;
constexpr int Hoehe = 3000;

std::vector<std::uint8_t> Quelle() {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Breite) * Hoehe * 3);
    std::uint32_t zufall = 12345;
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x) {
            zufall = zufall * 1103515245u + 12345u;
            const int rauschen = static_cast<int>(zufall >> 28);
            std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * Breite + x) * 3;
            p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.01) + rauschen);
            p[1] = static_cast<std::uint8_t>((x + y) / 28 + rauschen);
            p[2] = static_cast<std::uint8_t>(128 + 100 * std::cos(y * 0.013) - rauschen);
        }
    return rgb;
}

// Art 0: baseline, 1: progressive, 2: arithmetic.
std::vector<std::uint8_t> Kodiere(int art) {
    static const std::vector<std::uint8_t> quelle = Quelle();
    jpeg_compress_struct c;
    jpeg_error_mgr fehler;
    c.err = jpeg_std_error(&fehler);
    jpeg_create_compress(&c);
    unsigned char* puffer = nullptr;
    unsigned long groesse = 0;
    jpeg_mem_dest(&c, &puffer, &groesse);
    c.image_width = Breite;
    c.image_height = Hoehe;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    if (art == 1) jpeg_simple_progression(&c);
    if (art == 2) c.arith_code = TRUE;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW zeile = const_cast<JSAMPROW>(quelle.data() + static_cast<std::size_t>(c.next_scanline) * Breite * 3);
        jpeg_write_scanlines(&c, &zeile, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> datei(puffer, puffer + groesse);
    jpeg_destroy_compress(&c);
    std::free(puffer);
    return datei;
}

std::vector<std::uint8_t> ReferenzDekodiere(const std::vector<std::uint8_t>& datei) {
    jpeg_decompress_struct d;
    jpeg_error_mgr fehler;
    d.err = jpeg_std_error(&fehler);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, datei.data(), datei.size());
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    std::vector<std::uint8_t> pixel(static_cast<std::size_t>(d.output_width) * d.output_height * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW zeile = pixel.data() + static_cast<std::size_t>(d.output_scanline) * d.output_width * 3;
        jpeg_read_scanlines(&d, &zeile, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return pixel;
}

const std::vector<std::uint8_t>& Datei(int art) {
    static const std::vector<std::uint8_t> dateien[3] = {Kodiere(0), Kodiere(1), Kodiere(2)};
    return dateien[art];
}

void Eigener(benchmark::State& state) {
    const auto& datei = Datei(static_cast<int>(state.range(0)));
    // Same integer IDCT and upsampling: the pixels must be the reference's before timing counts.
    if (orvane::bilder::jpeg::JpegDecoder::Decode(datei).Pixels() != ReferenzDekodiere(datei)) {
        state.SkipWithError("Pixel weichen von der Referenz ab");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::jpeg::JpegDecoder::Decode(datei));
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

void Referenz(benchmark::State& state) {
    const auto& datei = Datei(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReferenzDekodiere(datei));
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}

}  // namespace

// Argument 0: baseline, 1: progressive, 2: arithmetic.
BENCHMARK(Eigener)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Referenz)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
