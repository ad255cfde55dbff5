// JPEG XL decoding beside the reference library in the same run: a 4-megapixel RGB image that
// libjxl encodes here, losslessly and at distance 1 (VarDCT), decoded by JpegXlDecoder and by
// libjxl without a thread pool, in turns, one thread each; the pixels are compared before any
// timing. Items per second are pixels per second.

#include <benchmark/benchmark.h>
#include <jxl/decode.h>
#include <jxl/encode.h>

#include <cstdint>
#include <vector>

#include "bench/hilfen/Wechselmessung.h"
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

// libjxl without a runner, into a fresh buffer each decode, as our decoder hands out a fresh image.
std::vector<std::uint8_t> ReferenzDekodiere(const std::vector<std::uint8_t>& datei) {
    std::vector<std::uint8_t> pixel;
    JxlDecoder* dec = JxlDecoderCreate(nullptr);
    JxlDecoderSubscribeEvents(dec, JXL_DEC_FULL_IMAGE);
    JxlDecoderSetInput(dec, datei.data(), datei.size());
    JxlDecoderCloseInput(dec);
    const JxlPixelFormat format = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    bool fertig = false;
    for (;;) {
        const JxlDecoderStatus s = JxlDecoderProcessInput(dec);
        if (s == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            pixel.resize(std::size_t{Breite} * Hoehe * 3);
            JxlDecoderSetImageOutBuffer(dec, &format, pixel.data(), pixel.size());
        } else if (s == JXL_DEC_FULL_IMAGE) {
            fertig = true;
        } else {
            break;
        }
    }
    JxlDecoderDestroy(dec);
    if (!fertig) pixel.clear();
    return pixel;
}

// The mean squared difference between our samples and the reference's bytes; -1 where the sizes
// differ.
double MittlererFehler(const orvane::bilder::JpegXlDecodedImage& unser, const std::vector<std::uint8_t>& ihr) {
    if (unser.Width != Breite || unser.Height != Hoehe || !unser.Samples || unser.Samples->size() != ihr.size()) return -1;
    double summe = 0;
    for (std::size_t i = 0; i < ihr.size(); ++i) {
        const double d = (*unser.Samples)[i] - ihr[i];
        summe += d * d;
    }
    return summe / static_cast<double>(ihr.size());
}

// Lossless: both decodes equal the source sample for sample. Lossy d1: ours stays within an RMS
// difference of 8 levels of libjxl's.
void JpegXl(benchmark::State& state) {
    const bool verlustfrei = state.range(0) != 0;
    const auto& datei = verlustfrei ? Datei() : VerlustDatei();
    orvane::bench::Wechselnd(
        state, std::int64_t{Breite} * Hoehe, [&] { return orvane::bilder::JpegXlDecoder::Decode(datei); },
        [&] { return ReferenzDekodiere(datei); },
        [&](const orvane::bilder::JpegXlDecodedImage& unser, const std::vector<std::uint8_t>& ihr) {
            const double fehler = MittlererFehler(unser, ihr);
            if (fehler < 0) return false;
            if (!verlustfrei) return fehler <= 64;
            if (fehler != 0) return false;
            for (int y = 0; y < Hoehe; ++y)
                for (int x = 0; x < Breite; ++x)
                    for (int k = 0; k < 3; ++k)
                        if (ihr[(static_cast<std::size_t>(y) * Breite + x) * 3 + k] != Wert(x, y, k)) return false;
            return true;
        });
}

}  // namespace

// Argument 1: lossless, 0: lossy at distance 1. Eleven rounds.
BENCHMARK(JpegXl)->ArgName("verlustfrei")->Arg(1)->Arg(0)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
