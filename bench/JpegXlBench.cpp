// JPEG XL decoding beside the reference library in the same run: a 4-megapixel RGB image that
// libjxl encodes here, losslessly and at distance 1 (VarDCT), decoded by JpegXlDecoder and by
// libjxl without a thread pool. Items per second are pixels per second.

#include <benchmark/benchmark.h>
#include <jxl/decode.h>
#include <jxl/encode.h>

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlDecoder.h"

namespace {

constexpr int Breite = 2000, Hoehe = 2000;

// Smooth areas with some noise, like a photograph with flat parts.
std::uint8_t Wert(int x, int y, int k) {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return static_cast<std::uint8_t>((x * (k + 1) + y * (3 - k)) / 16 + (h >> 29));
}

std::vector<std::uint8_t> Kodiere(bool verlustfrei) {
    std::vector<std::uint8_t> rgb(std::size_t{Breite} * Hoehe * 3);
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x)
            for (int k = 0; k < 3; ++k) rgb[(static_cast<std::size_t>(y) * Breite + x) * 3 + k] = Wert(x, y, k);
    JxlEncoder* enc = JxlEncoderCreate(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = Breite;
    info.ysize = Hoehe;
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.uses_original_profile = verlustfrei ? JXL_TRUE : JXL_FALSE;
    JxlEncoderSetBasicInfo(enc, &info);
    JxlColorEncoding farbe;
    JxlColorEncodingSetToSRGB(&farbe, JXL_FALSE);
    JxlEncoderSetColorEncoding(enc, &farbe);
    JxlEncoderFrameSettings* einstellungen = JxlEncoderFrameSettingsCreate(enc, nullptr);
    if (verlustfrei) JxlEncoderSetFrameLossless(einstellungen, JXL_TRUE);
    else JxlEncoderSetFrameDistance(einstellungen, 1.0f);
    const JxlPixelFormat format = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlEncoderAddImageFrame(einstellungen, &format, rgb.data(), rgb.size());
    JxlEncoderCloseInput(enc);
    std::vector<std::uint8_t> aus(1 << 20);
    std::uint8_t* naechstes = aus.data();
    std::size_t frei = aus.size();
    while (JxlEncoderProcessOutput(enc, &naechstes, &frei) == JXL_ENC_NEED_MORE_OUTPUT) {
        const std::size_t belegt = static_cast<std::size_t>(naechstes - aus.data());
        aus.resize(aus.size() * 2);
        naechstes = aus.data() + belegt;
        frei = aus.size() - belegt;
    }
    aus.resize(static_cast<std::size_t>(naechstes - aus.data()));
    JxlEncoderDestroy(enc);
    return aus;
}

const std::vector<std::uint8_t>& Datei() {
    static const std::vector<std::uint8_t> datei = Kodiere(true);
    return datei;
}

const std::vector<std::uint8_t>& VerlustDatei() {
    static const std::vector<std::uint8_t> datei = Kodiere(false);
    return datei;
}

void JpegXlDecoderEigen(benchmark::State& state) {
    const auto& datei = Datei();
    // A speed taken from a wrong decode means nothing.
    const auto bild = orvane::bilder::JpegXlDecoder::Decode(datei);
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x)
            for (int k = 0; k < 3; ++k)
                if ((*bild.Samples)[(static_cast<std::size_t>(y) * Breite + x) * 3 + k] != Wert(x, y, k)) {
                    state.SkipWithError("JpegXlDecoder weicht vom Bild ab");
                    return;
                }
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::JpegXlDecoder::Decode(datei));
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
BENCHMARK(JpegXlDecoderEigen)->Unit(benchmark::kMillisecond);

void Libjxl(benchmark::State& state, const std::vector<std::uint8_t>& datei) {
    std::vector<std::uint8_t> pixel(std::size_t{Breite} * Hoehe * 3);
    for (auto _ : state) {
        JxlDecoder* dec = JxlDecoderCreate(nullptr);
        JxlDecoderSubscribeEvents(dec, JXL_DEC_FULL_IMAGE);
        JxlDecoderSetInput(dec, datei.data(), datei.size());
        JxlDecoderCloseInput(dec);
        const JxlPixelFormat format = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
        for (;;) {
            const JxlDecoderStatus s = JxlDecoderProcessInput(dec);
            if (s == JXL_DEC_NEED_IMAGE_OUT_BUFFER) JxlDecoderSetImageOutBuffer(dec, &format, pixel.data(), pixel.size());
            else if (s != JXL_DEC_FULL_IMAGE) break;
        }
        JxlDecoderDestroy(dec);
        benchmark::DoNotOptimize(pixel.data());
    }
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
void JpegXlLibjxl(benchmark::State& state) { Libjxl(state, Datei()); }
BENCHMARK(JpegXlLibjxl)->Unit(benchmark::kMillisecond);

void JpegXlVerlustEigen(benchmark::State& state) {
    const auto& datei = VerlustDatei();
    // Lossy: the decode must at least come close to the image (RMS error below 8 levels).
    const auto bild = orvane::bilder::JpegXlDecoder::Decode(datei);
    double summe = 0;
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x)
            for (int k = 0; k < 3; ++k) {
                const double d = (*bild.Samples)[(static_cast<std::size_t>(y) * Breite + x) * 3 + k] - Wert(x, y, k);
                summe += d * d;
            }
    if (summe / (3.0 * Breite * Hoehe) > 64) {
        state.SkipWithError("JpegXlDecoder weicht zu weit vom Bild ab");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(orvane::bilder::JpegXlDecoder::Decode(datei));
    state.SetItemsProcessed(state.iterations() * Breite * Hoehe);
}
BENCHMARK(JpegXlVerlustEigen)->Unit(benchmark::kMillisecond);

void JpegXlVerlustLibjxl(benchmark::State& state) { Libjxl(state, VerlustDatei()); }
BENCHMARK(JpegXlVerlustLibjxl)->Unit(benchmark::kMillisecond);

}  // namespace
