// The raster format switch: every format row on a fixture of its decoder, the refused formats, the
// HEIF row and the 8-bit conversion of deep samples.

#include "bilder/Rasterbild.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "Symbolbau.h"
#include "bilder/BmpDecoder.h"
#include "bilder/GifDecoder.h"
#include "bilder/IcnsDecoder.h"
#include "bilder/IcoDecoder.h"
#include "bilder/PnmDecoder.h"
#include "bilder/PsdDecoder.h"
#include "bilder/TgaDecoder.h"
#include "bilder/dng/DngReader.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/webp/WebPDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::ByteSicht;

namespace {

// Non-fatal checks, so one call can report a wrong size and wrong pixels together, each labelled
// with the fixture name.
void Gleich(const RgbaImage& a, const RgbaImage& b, const std::string& name) {
    EXPECT_EQ(a.Width(), b.Width()) << name;
    EXPECT_EQ(a.Height(), b.Height()) << name;
    EXPECT_EQ(a.Rgba(), b.Rgba()) << name;
}

}  // namespace

// The expected picture comes from calling the format's decoder directly, so a failure here points
// to the dispatch or to a conversion after it, not to the decoder's pixel accuracy.
TEST(RasterbildTest, JedesFormatUeberSeinenDecoder) {
    using Decoder = RgbaImage (*)(ByteSicht);
    struct Fall {
        Rasterformat Format;
        const char* Ordner;
        const char* Datei;
        // A plain function pointer, which static decoder functions and lambdas without captures
        // both convert to.
        Decoder Eigener;
    };
    // DNG takes two steps, reading the raw samples and then developing them, so a lambda joins
    // them into the signature the table needs. Develop gets a pointer to the local raw image,
    // which lives until the call has returned.
    const auto dng = [](ByteSicht b) {
        const dng::DngRawImage roh = dng::DngReader::ReadRaw(b);
        return dng::DngReader::Develop(&roh);
    };
    const std::vector<Fall> faelle{
        {Rasterformat::Dng, "dng", "verlustfrei14le.dng", dng},
        {Rasterformat::Gif, "gif", "animation.gif", GifDecoder::Decode},
        {Rasterformat::WebP, "webp", "verlustbehaftet-alpha.webp", WebPDecoder::Decode},
        {Rasterformat::Jpeg2000, "jpeg2000", "tief16.j2k", IcnsDecoder::FromJpeg2000},
        {Rasterformat::Ico, "ico", "symbol.ico", IcoDecoder::Decode},
        {Rasterformat::Psd, "psd", "rgb16_rle.psd", PsdDecoder::Decode},
        {Rasterformat::Pnm, "pnm", "farbe16.ppm", PnmDecoder::Decode},
        {Rasterformat::Bmp, "bmp", "rgba32.bmp", BmpDecoder::Decode},
        {Rasterformat::Icns, "jpeg2000", "symbol.icns", IcnsDecoder::Decode},
        {Rasterformat::Tga, "tga", "rgb24_rle.tga", TgaDecoder::Decode},
    };
    for (const auto& f : faelle) {
        const Bytes b = Lies(Fixtur(f.Ordner, f.Datei));
        // Stops on an empty read, so a fixture problem is reported by file name before any decoder
        // runs.
        ASSERT_FALSE(b.empty()) << f.Datei;
        Gleich(Rasterbild::Dekodiere(f.Format, b), f.Eigener(b), f.Datei);
    }
}

TEST(RasterbildTest, JpegXlNachAchtBit) {
    // Grey 16 bits, RGB 16 bits and RGBA 8 bits from libjxl's files against the decoder's
    // samples: above 8 bits the high byte, grey copied to all three, alpha from its extra channel.
    for (const char* name : {"grau16.jxl", "rgba16.jxl", "rgba8.jxl"}) {
        const Bytes b = Lies(Fixtur("jpegxl", name));
        const JpegXlDecodedImage roh = JpegXlDecoder::Decode(b);
        const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::JpegXl, b);
        ASSERT_EQ(bild.Width(), roh.Width);
        // Samples are interleaved and the stride counts extra channels too, so sample k of pixel i
        // sits at i * spp + k.
        const auto spp = static_cast<std::size_t>(roh.SamplesPerPixel());
        const auto& s = *roh.Samples;
        for (std::size_t i = 0; i < static_cast<std::size_t>(roh.Width) * static_cast<std::size_t>(roh.Height); ++i) {
            // The shift keeps the top eight bits: at 16 bits 0xABCD >> 8 gives 0xAB, and at 8 bits
            // the shift is 0. The depth must be at least 8 here, because a negative shift is
            // undefined.
            const auto acht = [&](std::size_t k) { return static_cast<std::uint8_t>(s[i * spp + k] >> (roh.BitsPerSample - 8)); };
            const bool grau = roh.ColourChannels == 1;
            // AlphaChannel counts from the first extra channel, hence the added ColourChannels:
            // alpha channel 0 is sample 3 behind RGB and sample 1 behind grey. A negative index
            // means no alpha, and the pixel is expected to be opaque.
            const std::array<std::uint8_t, 4> erwartet{acht(0), grau ? acht(0) : acht(1), grau ? acht(0) : acht(2),
                                                       roh.AlphaChannel >= 0 ? acht(static_cast<std::size_t>(roh.ColourChannels + roh.AlphaChannel))
                                                                             : std::uint8_t{255}};
            // The fatal form ends the test at the first differing sample instead of reporting
            // every pixel of a wrong image.
            for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(bild.Rgba()[i * 4 + k], erwartet[k]) << name << " " << i << " " << k;
        }
    }
}

// Covers both directions of the depth change and clamping at either end, including a value that is
// still too large after its shift: (1 << 20) >> 4 is 65536 and becomes 255.
TEST(RasterbildTest, AufAchtBit) {
    struct Fall {
        std::int64_t Wert;
        // The sample depth minus 8. Positive values shift right; a negative one scales by the
        // largest value of that depth. With -5 the depth is 3 and the maximum 7, so 3 becomes 3 *
        // 255 / 7 = 109.
        int Shift;
        int Erwartet;
    };
    // 16 bits 0x1234 -> 0x12; 10 bits 0x3FF -> 255; below 8 bits scaled by the depth, so that a
    // 4-bit 15 is white rather than nearly black; out-of-range values clamped.
    for (const auto& f : std::vector<Fall>{{0x1234, 8, 0x12}, {0x3FF, 2, 255}, {15, -4, 255}, {1, -4, 17}, {1, -7, 255},
                                           {300, 0, 255}, {-5, 0, 0}, {-5, 4, 0}, {1 << 20, 4, 255}, {7, -5, 255}, {3, -5, 109}})
        EXPECT_EQ(Rasterbild::Auf8Bit(f.Wert, f.Shift), f.Erwartet) << f.Wert << " " << f.Shift;
}

TEST(RasterbildTest, AniGibtDasErsteBildInDateiordnung) {
    // Two frames told apart by alpha; the play sequence starts with the second.
    Bytes anih(36, 0);
    anih[28] = 6;
    Bytes liste{'f', 'r', 'a', 'm'};
    Haenge(liste, Block("icon", Ico(2, {{{0, 0}, Dib32(200)}})));
    Haenge(liste, Block("icon", Ico(2, {{{0, 0}, Dib32(100)}})));
    // The sequence 1, 0 would play the frame with alpha 100 first, so the expected 200 shows that
    // the order of the icon blocks in the list decides.
    const Bytes ani = Riff({Block("anih", anih), Block("seq ", Zahlen({1, 0})), Block("LIST", liste)});
    const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Ani, ani);
    EXPECT_EQ(bild.Rgba()[3], 200);
}

TEST(RasterbildTest, AbgelehnteFormateUndHeif) {
    const Bytes png = Png(1, 1, 8, 0, {0, 7});
    // The bytes are a valid PNG throughout, so the refusal depends on the format value alone.
    // Values such as -1 and 16 end in the same error as 0 to 2.
    for (const int f : {0, 1, 2, 16, -1}) {
        try {
            Rasterbild::Dekodiere(static_cast<Rasterformat>(f), png);
            // Reached when the call returns normally; without it, a format that is suddenly
            // accepted would go unnoticed.
            ADD_FAILURE() << f;
        } catch (const orvane::plattform::BereichsFehler& e) {
            EXPECT_EQ(e.Parameter(), "format");
            EXPECT_STREQ(e.what(), "JPEG, PNG und TIFF werden nicht zu RGBA dekodiert.");
        }
    }
    // The decoders' own errors pass through.
    EXPECT_EQ(Meldung<orvane::plattform::UngueltigeDaten>([&] { Rasterbild::Dekodiere(Rasterformat::Heif, Bytes{0, 0, 0, 8, 'f', 'r', 'e', 'e'}); }),
              "Kein HEIF (ftyp-Box fehlt).");
    // A PNG signature starts with neither of the TIFF byte-order marks, and the error comes from
    // the DNG reader, not from the dispatch.
    EXPECT_EQ(Meldung<orvane::plattform::UngueltigeDaten>([&] { Rasterbild::Dekodiere(Rasterformat::Dng, png); }),
              "DNG: kein TIFF-Kopf.");
}
