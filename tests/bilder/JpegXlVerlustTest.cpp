#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Bildbau.h"
#include "bilder/PngDecoder.h"
#include "bilder/jpegxl/JpegXlDecoder.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;

namespace {

// PSNR over all samples of the decoded image against djxl's 8-bit PNG (expanded to RGBA).
double Psnr(const JpegXlDecodedImage& bild, const RgbaImage& referenz) {
    const int k = bild.SamplesPerPixel();
    double summe = 0;
    std::size_t n = 0;
    const auto& ref = *referenz.RgbaPuffer();
    for (std::size_t p = 0; p < static_cast<std::size_t>(bild.Width) * bild.Height; ++p)
        for (int c = 0; c < k; ++c) {
            const int refKanal = c < bild.ColourChannels ? c : 3;
            const double d = (*bild.Samples)[p * static_cast<std::size_t>(k) + static_cast<std::size_t>(c)] -
                             static_cast<double>(ref[p * 4 + static_cast<std::size_t>(refKanal)]);
            summe += d * d;
            ++n;
        }
    if (summe == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 / (summe / static_cast<double>(n)));
}

}  // namespace

// Lossy decoding is float arithmetic in both decoders, so the fixtures are compared with djxl's
// 8-bit output by PSNR: at least 45 dB, that is an RMS error of about 1.4 levels.
TEST(JpegXlVerlustTest, VerlustbehafteteFixturenGleichenDjxl) {
    // vd-d5 and vd-lfrahmen use an LF frame, vd-hochrechnung and vd-alpha-hoch 2× upsampling,
    // vd-jpeg420 chroma subsampling, vd-progressiv several passes, vd-flicken patches, vd-rauschen
    // photon noise, ml-d1 Gaborish on a modular frame.
    const std::vector<std::string> faelle = {"vd-d1",      "vd-d25-e3",     "vd-d25-e5",  "vd-d25-e9",      "vd-d5",
                                             "vd-gross",   "vd-gamma",      "vd-progressiv", "vd-lfrahmen", "vd-hochrechnung",
                                             "vd-grau",    "vd-alpha",      "vd-alpha-hoch", "vd-jpeg420",  "vd-jpeg444",
                                             "vd-flicken", "vd-rauschen", "ml-d1"};
    for (const std::string& name : faelle) {
        SCOPED_TRACE(name);
        try {
            const JpegXlDecodedImage bild = JpegXlDecoder::Decode(Lies(Fixtur("jpegxl", name + ".jxl")));
            const RgbaImage ref = PngDecoder::Decode(Lies(Fixtur("jpegxl", name + "-djxl.png")));
            ASSERT_EQ(bild.Width, ref.Width());
            ASSERT_EQ(bild.Height, ref.Height());
            const double psnr = Psnr(bild, ref);
            EXPECT_GE(psnr, 45.0);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}
