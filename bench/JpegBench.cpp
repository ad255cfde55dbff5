// JPEG decoding of a 2048 x 1536 photo-like picture, baseline, progressive and arithmetic-coded,
// beside libjpeg-turbo (the reference, linked only here). libjpeg-turbo encodes all three files in
// the same run at its defaults (quality 75, 4:2:0). Both sides decode to RGB (our decoder's
// output) into a fresh image each round, one thread each; the pixels are compared first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "bench/hilfen/Fotobild.h"
#include "bench/hilfen/Wechselmessung.h"
#include "bilder/jpeg/JpegDecoder.h"

namespace {

constexpr int Breite = 2048;
constexpr int Hoehe = 1536;

std::vector<std::uint8_t> Quelle() {
    const std::vector<std::uint8_t> rgba = orvane::bench::Fotobild(Breite, Hoehe);
    std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
    for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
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
    // All remaining rows offered at once, so the library writes as many as it has per call.
    std::vector<JSAMPROW> zeilen(d.output_height);
    for (JDIMENSION y = 0; y < d.output_height; ++y) zeilen[y] = pixel.data() + static_cast<std::size_t>(y) * d.output_width * 3;
    while (d.output_scanline < d.output_height) {
        jpeg_read_scanlines(&d, zeilen.data() + d.output_scanline, d.output_height - d.output_scanline);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return pixel;
}

const std::vector<std::uint8_t>& Datei(int art) {
    static const std::vector<std::uint8_t> dateien[3] = {Kodiere(0), Kodiere(1), Kodiere(2)};
    return dateien[art];
}

// Same integer IDCT and upsampling as the reference's defaults: the pixels must be equal.
void Jpeg(benchmark::State& state) {
    const auto& datei = Datei(static_cast<int>(state.range(0)));
    orvane::bench::Wechselnd(
        state, std::int64_t{Breite} * Hoehe, [&] { return orvane::bilder::jpeg::JpegDecoder::Decode(datei); },
        [&] { return ReferenzDekodiere(datei); },
        [](const orvane::bilder::DecodedImage& unser, const std::vector<std::uint8_t>& ihr) { return unser.Pixels() == ihr; });
}

}  // namespace

// Argument 0: baseline, 1: progressive, 2: arithmetic. Eleven rounds.
BENCHMARK(Jpeg)->ArgName("art")->Arg(0)->Arg(1)->Arg(2)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
