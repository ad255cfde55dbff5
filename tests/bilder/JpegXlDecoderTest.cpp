/*
 * Checks the decoder from whole files down to its separate steps. Fixture files are decoded and
 * compared with PAM sources or expected pixels, and hand-written headers trigger the refusals for
 * size, bit depth and preview. The later tests call the static steps directly with small float
 * planes: blending, quantisation, and the fused pass that joins colour transform and quantisation.
 * Those steps share JpegXlImageInfo, whose size, bit depth and extra channels decide how the
 * planes are read, so a test that changes it between calls also changes what later calls expect.
 */
#include "bilder/jpegxl/JpegXlDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

struct Pam {
    int Breite = 0, Hoehe = 0, Tiefe = 0, Hoechst = 0;
    std::vector<std::int32_t> Werte;
};

// Walks the header line by line and picks out four keywords in whatever order they come; other
// lines, such as the magic, are passed over. The samples start right after the ENDHDR line.
Pam LiesPam(const Bytes& datei) {
    Pam p;
    std::size_t pos = 0;
    std::string zeile;
    while (pos < datei.size()) {
        const std::size_t ende = std::find(datei.begin() + static_cast<std::ptrdiff_t>(pos), datei.end(), '\n') - datei.begin();
        zeile.assign(datei.begin() + static_cast<std::ptrdiff_t>(pos), datei.begin() + static_cast<std::ptrdiff_t>(ende));
        // The position moves behind the newline before the line is examined, so when ENDHDR ends
        // the loop it already points at the first sample byte.
        pos = ende + 1;
        std::istringstream ein(zeile);
        std::string wort;
        ein >> wort;
        if (wort == "WIDTH") ein >> p.Breite;
        if (wort == "HEIGHT") ein >> p.Hoehe;
        if (wort == "DEPTH") ein >> p.Tiefe;
        if (wort == "MAXVAL") ein >> p.Hoechst;
        if (wort == "ENDHDR") break;
    }
    const std::size_t n = static_cast<std::size_t>(p.Breite) * p.Hoehe * p.Tiefe;
    // A maximum above 255 means two bytes per sample, the high one first: 0x12 0x34 becomes 4660.
    for (std::size_t i = 0; i < n; ++i)
        p.Werte.push_back(p.Hoechst > 255 ? (datei[pos + 2 * i] << 8 | datei[pos + 2 * i + 1]) : datei[pos + i]);
    return p;
}

}  // namespace

TEST(JpegXlDecoderTest, VerlustfreieFixturenGleichenIhrerQuelle) {
    // Pairs a file with the source it was encoded from. Several files may share a source: rgb8-e4,
    // rgb8-e6 and rgb8-e8 all have to reproduce rgb8.
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"grau8", "grau8"}, {"grau16", "grau16"}, {"rgb8", "rgb8"},     {"rgb16", "rgb16"},
        {"rgba8", "rgba8"}, {"rgba16", "rgba16"}, {"rgb8-e4", "rgb8"},  {"rgb8-e6", "rgb8"},
        {"rgb8-e8", "rgb8"}, {"behaelter", "rgba8"}, {"icc", "icc"}, {"icc-srgb", "icc-srgb"}};
    for (const auto& [name, quelle] : faelle) {
        SCOPED_TRACE(name);
        const JpegXlDecodedImage bild = JpegXlDecoder::Decode(Lies(Fixtur("jpegxl", name + ".jxl")));
        const Pam pam = LiesPam(Lies(Fixtur("jpegxl", "quelle-" + quelle + ".pam")));
        ASSERT_EQ(bild.Width, pam.Breite);
        ASSERT_EQ(bild.Height, pam.Hoehe);
        const int k = bild.SamplesPerPixel();
        ASSERT_EQ(bild.Samples->size(), static_cast<std::size_t>(bild.Width) * bild.Height * k);
        // A PAM depth of 2 or 4 means that the last channel is alpha, which is expected as extra
        // channel 0. Other depths expect -1 for no alpha.
        EXPECT_EQ(bild.AlphaChannel, pam.Tiefe == 4 || pam.Tiefe == 2 ? 0 : -1);
        int abweichungen = 0;
        for (std::size_t p = 0; p < static_cast<std::size_t>(bild.Width) * bild.Height; ++p)
            for (int c = 0; c < k; ++c) {
                // Grey sources may be stored as three equal samples. The encoder keeps the 16-bit
                // source's alpha at 8 bits, rounded, and the decoder widens nothing.
                const int quelleKanal = (bild.ColourChannels == 1 && c == 0) ? 0 : (c < bild.ColourChannels ? c : pam.Tiefe - 1);
                // Colour samples read the PAM channel of the same number, and an extra channel
                // reads the last one. For a grey image with alpha from a four-channel source,
                // sample 0 reads channel 0 and sample 1 reads channel 3.
                std::int32_t erwartet = pam.Werte[p * static_cast<std::size_t>(pam.Tiefe) + static_cast<std::size_t>(quelleKanal)];
                const std::int32_t wert = (*bild.Samples)[p * static_cast<std::size_t>(k) + static_cast<std::size_t>(c)];
                // Scales 16 bits to 8 with rounding to nearest: 65535 gives 255, 129 gives 1 and
                // 128 gives 0.
                if (c >= bild.ColourChannels && name == "rgba16") erwartet = (erwartet * 255 + 32767) / 65535;
                // The counter rises only on a mismatch, and just the first three are printed, so a
                // wholly wrong image does not flood the log while the total stays exact.
                if (wert != erwartet && abweichungen++ < 3)
                    ADD_FAILURE() << "Pixel " << p << " Kanal " << c << ": " << wert << " statt " << erwartet;
            }
        EXPECT_EQ(abweichungen, 0);
    }
}

namespace {

// Signature, a long-form size header of the given width and height, then metadata bits.
Bytes Kopf(std::uint32_t breite, std::uint32_t hoehe, const std::function<void(orvane::bilder::test::Bitschreiber&)>& angaben) {
    orvane::bilder::test::Bitschreiber s;
    // The size fields hold the value minus one and come height first. Selector 3 picks the 30-bit
    // form, and the three zero bits between them say that the width is written out instead of
    // derived from a ratio.
    s.Bits(0xFF, 8).Bits(0x0A, 8).Bits(0, 1).Bits(3, 2).Bits(hoehe - 1, 30).Bits(0, 3).Bits(3, 2).Bits(breite - 1, 30);
    angaben(s);
    // The zeros behind the metadata keep a read beyond the written bits from failing at the end of
    // the stream, which would hide the error under test.
    s.Bits(0, 64);
    return s.Bytes();
}

}  // namespace

TEST(JpegXlDecoderTest, PixeldeckelVorDemAnlegen) {
    // A few bytes that declare 2^30 × 2^30 pixels, and 1000 × 1000 pixels with 256 extra channels.
    const Bytes riesig = Kopf(1u << 30, 1u << 30, [](auto& s) { s.Bits(1, 1).Bits(1, 1); });
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlDecoder::Decode(riesig); }), "JPEG XL: das Bild ist unbrauchbar gross.");
    // A million pixels is well below the pixel limit, so this refusal comes from the number of
    // channels. Selector 3 takes twelve bits plus one, so 255 declares 256 channels, and each is
    // then written as a single default bit.
    const Bytes kanaele = Kopf(1000, 1000, [](auto& s) {
        s.Bits(0, 1).Bits(0, 1).Bits(0, 1).Bits(0, 2).Bits(0, 1).Bits(3, 2).Bits(255, 12);
        for (int i = 0; i < 256; ++i) s.Bits(1, 1);
        s.Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1);
    });
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlDecoder::Decode(kanaele); }), "JPEG XL: das Bild ist unbrauchbar gross.");
    // 64,000,000 pixels pass even with four channels, while 64,008,000 are refused with just one.
    EXPECT_NO_THROW(JpegXlDecoder::PruefeGroesse(8000, 8000, 4));
    EXPECT_THROW(JpegXlDecoder::PruefeGroesse(8000, 8001, 1), UngueltigeDaten);
}

TEST(JpegXlDecoderTest, AbweisungenDerBittiefeUndVorschau) {
    const auto bits = [](std::uint32_t n) {
        // The depth is stored minus one in six bits, so 25 is written as 24. The format can
        // express it, which is why the refusal is NichtUnterstuetzt and not UngueltigeDaten.
        return Kopf(8, 8, [n](auto& s) { s.Bits(0, 1).Bits(0, 1).Bits(0, 1).Bits(3, 2).Bits(n - 1, 6).Bits(0, 1).Bits(0, 2).Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1); });
    };
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegXlDecoder::Decode(bits(25)); }),
              "JPEG XL: 25 Bit je Abtastwert werden nicht dekodiert.");
    // Extra fields with a preview of 16 × 16 (div8 form, ratio 1).
    const Bytes vorschau = Kopf(8, 8, [](auto& s) {
        // Height selector 0 stands for 16, and ratio 1 makes the width equal to the height, so no
        // width bits follow.
        s.Bits(0, 1).Bits(1, 1).Bits(0, 3).Bits(0, 1).Bits(1, 1).Bits(1, 1).Bits(0, 2).Bits(1, 3).Bits(0, 1);
        s.Bits(0, 1).Bits(0, 2).Bits(0, 1).Bits(0, 2).Bits(0, 1).Bits(1, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1);
    });
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegXlDecoder::Decode(vorschau); }), "JPEG XL: eine Vorschau wird nicht dekodiert.");
}

TEST(JpegXlDecoderTest, AnimationGibtIhrenErstenAngezeigtenRahmen) {
    struct Fall {
        const char* Name;
        std::vector<std::int32_t> Pixel;
    };
    for (const Fall& f : {Fall{"gif.jxl", {255, 0, 0, 255}}, Fall{"apng.jxl", {255, 128, 0, 255}}}) {
        SCOPED_TRACE(f.Name);
        const JpegXlDecodedImage bild = JpegXlDecoder::Decode(Lies(Fixtur("jpegxl", f.Name)));
        ASSERT_EQ(bild.Width, 19);
        ASSERT_EQ(bild.Height, 13);
        ASSERT_EQ(bild.SamplesPerPixel(), 4);
        std::vector<std::int32_t> erwartet;
        // The expected image is one RGBA value repeated over all 247 pixels, so a frame placed
        // wrongly or a later frame would show.
        for (int i = 0; i < 19 * 13; ++i) erwartet.insert(erwartet.end(), f.Pixel.begin(), f.Pixel.end());
        EXPECT_EQ(*bild.Samples, erwartet);
    }
}

TEST(JpegXlDecoderTest, MischenUndQuantisieren) {
    JpegXlImageInfo info;
    info.Width = 8, info.Height = 8;
    // 0.5 · 255 is 127.5, exactly between two levels. Plain rounding goes up to 128, and with
    // dithering the threshold of the pixel decides.
    const JpegXlEbenen halb(3, std::vector<float>(64, 0.5f));
    const JpegXlDecodedImage glatt = JpegXlDecoder::Quantisiere(halb, {}, info, false);
    EXPECT_TRUE(std::all_of(glatt.Samples->begin(), glatt.Samples->end(), [](std::int32_t v) { return v == 128; }));
    const JpegXlDecodedImage gestreut = JpegXlDecoder::Quantisiere(halb, {}, info, true);
    // Bayer rows start 0 32 8 40 and 48 16 56 24: thresholds below 32 round down.
    EXPECT_EQ((*gestreut.Samples)[0], 127);
    // Samples are interleaved by three, so index 3 is pixel (1, 0), 3 * 8 is (0, 1) and 3 * 9 is
    // (1, 1), with thresholds 32, 48 and 16.
    EXPECT_EQ((*gestreut.Samples)[3], 128);
    EXPECT_EQ((*gestreut.Samples)[3 * 8], 128);
    EXPECT_EQ((*gestreut.Samples)[3 * 9], 127);
    info.BitsPerSample = 16;
    // Dithering is requested but has no effect at 16 bits: 32767.5 rounds up at a pixel where
    // dithering rounded down before.
    EXPECT_EQ((*JpegXlDecoder::Quantisiere(halb, {}, info, true).Samples)[0], 32768);
    info.BitsPerSample = 8;
    info.ExtraChannelList = std::make_shared<const std::vector<JpegXlExtraChannel>>(1);
    // With one extra channel a pixel has four samples, so index 3 is now the extra channel of the
    // first pixel instead of the red of the second.
    EXPECT_EQ((*JpegXlDecoder::Quantisiere(halb, {std::vector<float>(64, 0.5f)}, info, false).Samples)[3], 128);

    const JpegXlBlendInfo mischen{.Mode = 2};
    // Mode 2 mixes by the alpha of the new value: 0.8 · 0.75 + 0.4 · 0.25 = 0.7.
    EXPECT_FLOAT_EQ(JpegXlDecoder::MischeWert(mischen, 0.8f, 0.4f, 0.25f), 0.7f);
    // Mode 4 multiplies, and Clamp first limits the new value 1.7 to 1, so 0.6 stays as it is.
    EXPECT_FLOAT_EQ(JpegXlDecoder::MischeWert(JpegXlBlendInfo{.Mode = 4, .Clamp = true}, 0.6f, 1.7f, 1), 0.6f);
    // A blend frame of 1 × 1 at (0, 0) with alpha 0.25 on a canvas whose alpha is 0.5.
    info.Width = info.Height = 1;
    JpegXlFrameHeader h;
    h.Blending = mischen;
    h.EcBlending = {mischen};
    JpegXlDecoder::Slots slots;
    slots[0] = JpegXlReferenz{1, 1, {{0.8f}, {0.8f}, {0.8f}}, {{0.5f}}, false};
    JpegXlDecoder::RahmenErgebnis r;
    r.Breite = r.Hoehe = 1;
    r.Farbe = {{0.4f}, {0.4f}, {0.4f}};
    r.Zusatz = {{0.25f}};
    const auto [farbe, zusatz] = JpegXlDecoder::Mische(info, h, r, r.Farbe, slots);
    EXPECT_FLOAT_EQ(farbe[0][0], 0.7f);
    // The alpha channel is composited and not mixed like a colour: 0.25 + 0.5 · 0.75 = 0.625.
    EXPECT_FLOAT_EQ(zusatz[0][0], 0.625f);
    // At (-3, -3) only the frame's pixel (3, 3) reaches the canvas.
    h.X0 = h.Y0 = -3;
    // A default blend info replaces the canvas, so the frame's value arrives unchanged.
    h.Blending = h.EcBlending[0] = JpegXlBlendInfo{};
    r.Breite = r.Hoehe = 4;
    r.Farbe.assign(3, std::vector<float>(16, 0.0f));
    // Index 15 is row 3, column 3 of the 4 × 4 frame. The other pixels are 0, so a wrong offset
    // would be seen.
    r.Farbe[0][15] = 0.9f;
    r.Zusatz.assign(1, std::vector<float>(16, 1.0f));
    EXPECT_FLOAT_EQ(JpegXlDecoder::Mische(info, h, r, r.Farbe, slots).first[0][0], 0.9f);
}

// Three colour planes take the interleaved pass: NaN and values outside 0..1 clamp, the rest round
// to nearest, each channel from its own plane.
TEST(JpegXlDecoderTest, QuantisierenDreierEbenen) {
    JpegXlImageInfo info;
    info.Width = 7, info.Height = 1;
    const std::vector<float> werte = {std::nanf(""), -0.1f, 0.0f, 0.5f, 1.0f, 1.5f, 0.998f};
    // 0.998 · 255 is 254.49 and gives 254, while 0.5 lies on the edge and rounds up to 128.
    const std::vector<std::int32_t> stufen = {0, 0, 0, 128, 255, 255, 254};
    std::vector<float> umgekehrt(werte.rbegin(), werte.rend());
    // The second plane runs backwards and the third is constant, so swapped channels cannot pass.
    // 0.25 · 255 is 63.75, hence 64.
    const JpegXlEbenen ebenen = {werte, umgekehrt, std::vector<float>(7, 0.25f)};
    const JpegXlDecodedImage bild = JpegXlDecoder::Quantisiere(ebenen, {}, info, false);
    for (std::size_t x = 0; x < 7; ++x) {
        EXPECT_EQ((*bild.Samples)[3 * x], stufen[x]) << x;
        EXPECT_EQ((*bild.Samples)[3 * x + 1], stufen[6 - x]) << x;
        EXPECT_EQ((*bild.Samples)[3 * x + 2], 64) << x;
    }
    // A plane shorter than the image is refused.
    EXPECT_THROW(JpegXlDecoder::Quantisiere({werte, werte, std::vector<float>(6)}, {}, info, false), orvane::plattform::BereichsFehler);
}

// The vector lanes of the interleaved pass give round(v · m) of the clamped value at every row
// width, on values at the rounding edges, outside 0..1, infinite and NaN.
TEST(JpegXlDecoderTest, QuantisierenDreierEbenenInAllenBreiten) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 zufall(11);
    const std::vector<float> besondere = {std::nanf(""), -0.0f, std::numeric_limits<float>::infinity(),
                                          -std::numeric_limits<float>::infinity(), 0.5f / 255, 254.5f / 255, 1e-30f, 0.99999994f};
    for (std::int32_t bits : {8, 16})
        for (std::int32_t w = 1; w <= 41; w += (w < 20 ? 1 : 7)) {
            SCOPED_TRACE(::testing::Message() << bits << " " << w);
            JpegXlImageInfo info;
            info.Width = w, info.Height = 2, info.BitsPerSample = bits;
            const double m = static_cast<double>((1 << bits) - 1);
            JpegXlEbenen ebenen(3, std::vector<float>(static_cast<std::size_t>(2 * w)));
            std::uniform_real_distribution<float> wert(-0.2f, 1.2f);
            std::uniform_int_distribution<int> stufe(0, (1 << bits) - 1);
            for (auto& e : ebenen)
                for (float& v : e) {
                    // A quarter special values, a quarter at or beside a rounding edge, the rest spread.
                    const float kante = (static_cast<float>(stufe(zufall)) + 0.5f) / static_cast<float>(m);
                    switch (zufall() % 4) {
                        case 0: v = besondere[zufall() % besondere.size()]; break;
                        // A third of these values stay on the computed edge, and the others move
                        // to the next float above or below, where an inexact product would choose
                        // the wrong level.
                        case 1: v = zufall() % 3 == 0 ? kante : std::nextafter(kante, zufall() % 2 ? 2.0f : -1.0f); break;
                        default: v = wert(zufall);
                    }
                }
            const JpegXlDecodedImage bild = JpegXlDecoder::Quantisiere(ebenen, {}, info, false);
            for (std::size_t i = 0; i < static_cast<std::size_t>(2 * w); ++i)
                for (std::size_t c = 0; c < 3; ++c) {
                    const float v = ebenen[c][i];
                    // The expected value is computed in double, so float rounding is not repeated
                    // in the reference. NaN is handled first because std::clamp would return it
                    // unchanged.
                    const double k = std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v), 0.0, 1.0);
                    ASSERT_EQ((*bild.Samples)[3 * i + c], static_cast<std::int32_t>(std::floor(k * m + 0.5))) << i << " " << c << " " << v;
                }
        }
}

// The fused colour and quantisation of a last full frame gives the samples of the colour
// transform followed by quantisation, over several pieces with a short last one, in 8 and 16 bits.
TEST(JpegXlDecoderTest, FarbeUndQuantisierenGleichtDenEinzelschritten) {
    std::mt19937 zufall(5);
    // The ranges include some negative values, so the samples also exercise the limits of the
    // transform.
    std::uniform_real_distribution<float> x(-0.03f, 0.03f), y(0.0f, 0.9f), b(-0.1f, 0.9f);
    JpegXlImageInfo info;
    info.Width = 70, info.Height = 61, info.XybEncoded = true;
    JpegXlEbenen ebenen(3, std::vector<float>(70 * 61));
    for (std::size_t i = 0; i < ebenen[0].size(); ++i) ebenen[0][i] = x(zufall), ebenen[1][i] = y(zufall), ebenen[2][i] = b(zufall);
    JpegXlFrameHeader h;
    h.IsLast = true;
    JpegXlDecoder::RahmenErgebnis r;
    // The frame covers the whole image and is marked as last, which FarbeDirekt requires together
    // with an XYB image before the fused pass may replace the single steps.
    r.Breite = 70, r.Hoehe = 61, r.Farbe = ebenen;
    for (std::int32_t bits : {8, 16}) {
        info.BitsPerSample = bits;
        ASSERT_TRUE(JpegXlDecoder::FarbeDirekt(h, info, r, false));
        const JpegXlDecodedImage einzeln = JpegXlDecoder::Quantisiere(JpegXlDecoder::FarbeNachAusgabe(ebenen, h, info), {}, info, false);
        // The pointers are dereferenced so that the samples are compared and not their addresses.
        // Equality is exact, because the fused pass may not differ even by one level.
        EXPECT_EQ(*JpegXlDecoder::FarbeUndQuantisiere(ebenen, info).Samples, *einzeln.Samples) << bits;
    }
    // Dithered 8-bit output, a frame that is not the last and a cropped frame take the single steps.
    info.BitsPerSample = 8;
    EXPECT_FALSE(JpegXlDecoder::FarbeDirekt(h, info, r, true));
    r.Breite = 69;
    EXPECT_FALSE(JpegXlDecoder::FarbeDirekt(h, info, r, false));
    // The width is restored before the next condition is broken, so each refusal has one cause.
    r.Breite = 70;
    h.IsLast = false;
    EXPECT_FALSE(JpegXlDecoder::FarbeDirekt(h, info, r, false));
}
