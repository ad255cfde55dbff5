/*
 * Checks the image headers at the front of a codestream: signature, size, sample format, extra
 * channels, colour encoding, transform data and the ICC profile. Two tests run the fixtures and
 * compare the result with text and profiles stored beside them, taken from jxlinfo and djxl. The
 * others write single fields by hand, either through Codestream, which supplies a valid start so
 * that ReadHeaders can run in full, or straight into a bit reader for one parsing step. The bits
 * must follow the reading order, because a skipped or extra bit shifts everything behind it.
 */
#include "bilder/jpegxl/JpegXlImageHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

struct Kopf {
    // Stays empty if the text file is missing or has no such line, so the comparison then fails
    // instead of passing unnoticed.
    std::string Zeile;  // the image line of jxlinfo
    bool Animation;
    std::string Farbraum;
};

Kopf Jxlinfo(const std::filesystem::path& datei) {
    std::ifstream ein(datei);
    Kopf k;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        // rfind with start 0 can only match at the beginning of the line, which makes it a prefix
        // test.
        if (zeile.rfind("JPEG XL image, ", 0) == 0 || zeile.rfind("JPEG XL animation, ", 0) == 0) k.Zeile = zeile;
        if (zeile.rfind("Color space: ", 0) == 0) k.Farbraum = zeile;
    }
    k.Animation = k.Zeile.rfind("JPEG XL animation", 0) == 0;
    return k;
}

// Both buffers belong to the caller, because the returned reader may still point into one of them.
std::pair<JpegXlImageInfo, JpegXlBitReader> Kopfdaten(const Bytes& datei, Bytes& puffer) {
    return JpegXlImageHeader::ReadHeaders(JpegXlContainer::ExtractCodestream(datei, puffer));
}

// A codestream of the signature, a small 8-row size header with the ratio, then the given bits.
Bytes Codestream(std::uint32_t verhaeltnis, const std::function<void(Bitschreiber&)>& rest) {
    Bitschreiber s;
    // After FF 0A the set bit chooses the small form, whose five bits hold height / 8 - 1: 0 means
    // 8 rows. No width is written, as the ratio gives it; ratio 1 is a square of 8x8.
    s.Bits(0xFF, 8).Bits(0x0A, 8).Bits(1, 1).Bits(0, 5).Bits(verhaeltnis, 3);
    rest(s);
    return s.Bytes();
}

std::string Fehler(const Bytes& codestream) {
    return Meldung<UngueltigeDaten>([&] { JpegXlImageHeader::ReadHeaders(codestream); });
}

}  // namespace

TEST(JpegXlImageHeaderTest, KopfdatenGleichenJxlinfo) {
    int geprueft = 0;
    for (const auto& e : std::filesystem::directory_iterator(Fixtur("jpegxl", ""))) {
        if (e.path().extension() != ".jxl") continue;
        SCOPED_TRACE(e.path().filename().string());
        auto txt = e.path();
        // rgb8.jxl is checked against rgb8-jxlinfo.txt in the same directory, so a new fixture
        // needs its text file too.
        txt.replace_filename(e.path().stem().string() + "-jxlinfo.txt");
        const Kopf erwartet = Jxlinfo(txt);
        Bytes puffer;
        const Bytes datei = Lies(e.path());
        const auto [info, leser] = Kopfdaten(datei, puffer);
        const std::string art = info.ColourChannels == 1 ? (info.HasAlpha() ? "Grayscale+Alpha" : "Grayscale")
                                                        : (info.HasAlpha() ? "RGBA" : "RGB");
        // Rebuilds the jxlinfo line word for word from the parsed fields, so that one comparison
        // covers size, depth, channels, animation and XYB.
        const std::string zeile = std::string(info.HasAnimation ? "JPEG XL animation, " : "JPEG XL image, ") +
                                  std::to_string(info.Width) + "x" + std::to_string(info.Height) +
                                  (info.XybEncoded ? ", lossy, " : ", (possibly) lossless, ") + std::to_string(info.BitsPerSample) + "-bit " + art;
        EXPECT_EQ(zeile, erwartet.Zeile);
        EXPECT_EQ(info.WantsIccProfile, erwartet.Farbraum.find("ICC profile") != std::string::npos);
        // Frames start on a byte boundary, so the reader has to stand on one once the headers are
        // done.
        EXPECT_EQ(leser.Position() % 8, 0);
        ++geprueft;
    }
    // Without this an empty or wrong directory would pass, since the loop would check nothing.
    EXPECT_GE(geprueft, 12);
}

TEST(JpegXlImageHeaderTest, IccProfilGleichtDemReferenzdecoder) {
    // The sRGB profile is ten times longer than its file: its encoded size exceeds the stream's bits.
    for (const char* name : {"icc", "icc-srgb"}) {
        SCOPED_TRACE(name);
        Bytes puffer;
        const Bytes datei = Lies(Fixtur("jpegxl", std::string(name) + ".jxl"));
        const auto [info, leser] = Kopfdaten(datei, puffer);
        // Has to stop the test here, as the next line dereferences the value.
        ASSERT_TRUE(info.IccProfileData);
        EXPECT_EQ(*info.IccProfileData, Lies(Fixtur("jpegxl", std::string(name) + "-djxl.icc")));
    }
}

TEST(JpegXlImageHeaderTest, Groessenkopf) {
    struct Fall {
        std::uint32_t Verhaeltnis;
        std::uint32_t Hoehe5;
        std::int32_t Breite, Hoehe;
    };
    // The height is (Hoehe5 + 1) * 8 and the width follows from the ratio, rounded down. Ratio 7
    // is 2:1, so 8 gives 16; ratio 5 is 16:9, so 16 * 16 / 9 = 28.4 gives 28.
    for (const Fall f : {Fall{7, 0, 16, 8}, Fall{1, 0, 8, 8}, Fall{5, 1, 28, 16}}) {
        Bitschreiber s;
        s.Bits(1, 1).Bits(f.Hoehe5, 5).Bits(f.Verhaeltnis, 3);
        JpegXlBitReader r(s.Bytes());
        EXPECT_EQ(JpegXlImageHeader::LiesGroesse(r), std::make_pair(f.Breite, f.Hoehe));
    }
    // Height 9 in the long form (9 bits hold height - 1) with the 12/10 ratio gives 10.
    Bitschreiber neun;
    // 9 * 12 / 10 = 10.8, cut to 10. The result is (width, height), although the height comes
    // first in the stream.
    neun.Bits(0, 1).Bits(0, 2).Bits(8, 9).Bits(2, 3);
    JpegXlBitReader r(neun.Bytes());
    EXPECT_EQ(JpegXlImageHeader::LiesGroesse(r), std::make_pair(10, 9));
    Bitschreiber riesig;
    // The height is 2^30 and ratio 2:1 doubles it to 2^31, one more than a 32-bit signed width can
    // hold.
    riesig.Bits(0, 1).Bits(3, 2).Bits((1u << 30) - 1, 30).Bits(7, 3);
    JpegXlBitReader r2(riesig.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlImageHeader::LiesGroesse(r2); }),
              "JPEG XL: die Masse sind unbrauchbar gross.");
    EXPECT_EQ(Fehler({0xFF}), "JPEG XL: die Signatur FF 0A fehlt.");
    // The signature is complete, so the error now comes from the size header finding no bits.
    EXPECT_EQ(Fehler({0xFF, 0x0A}), "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
}

TEST(JpegXlImageHeaderTest, StandardangabenUndZusatzkanaele) {
    // One bit each for default metadata and default transform data is the shortest full header
    // after the size.
    const Bytes standard = Codestream(1, [](Bitschreiber& s) { s.Bits(1, 1).Bits(1, 1); });
    const JpegXlImageInfo info = JpegXlImageHeader::ReadHeaders(standard).first;
    EXPECT_TRUE(info.XybEncoded);
    EXPECT_EQ(info.ColourChannels, 3);
    EXPECT_EQ(info.IntensityTarget, 255);
    EXPECT_EQ(info.ExtraChannels(), 0);
    EXPECT_FALSE(info.HasAlpha());

    const auto zusatz = [](std::uint32_t n) {
        return Codestream(1, [n](Bitschreiber& s) {
            s.Bits(0, 1).Bits(0, 1);              // not all default, no extra fields
            s.Bits(0, 1).Bits(0, 2).Bits(0, 1);   // 8-bit integer samples, 16-bit flag
            // Selector 3 reads 12 bits and adds 1, so n - 1 is stored.
            s.Bits(3, 2).Bits(n - 1, 12);         // extra channels
            // A single set bit per channel takes all its defaults, which make it an alpha channel.
            for (std::uint32_t i = 0; i < n; ++i) s.Bits(1, 1);
            s.Bits(0, 1).Bits(1, 1);              // not XYB, default colour encoding
            s.Bits(0, 2);                         // no extensions
            s.Bits(1, 1);                         // default transform data
        });
    };
    // 256 extra channels are the most accepted and, with three colour channels, give 259 in total;
    // 257 must fail.
    const JpegXlImageInfo viele = JpegXlImageHeader::ReadHeaders(zusatz(256)).first;
    EXPECT_EQ(viele.ExtraChannels(), 256);
    EXPECT_TRUE(viele.HasAlpha());
    EXPECT_EQ(viele.TotalChannels(), 259);
    EXPECT_EQ(Fehler(zusatz(257)), "JPEG XL: 257 Zusatzkanaele sind unbrauchbar viele.");

    const auto gleitend = [](std::uint32_t exponent) {
        return Codestream(1, [exponent](Bitschreiber& s) {
            // Floating-point samples: the third bit selects them and the size selector 0 means 32
            // bits. The four exponent bits store the count minus one, so 0 stands for 1 bit, which
            // is too few, and 7 for 8.
            s.Bits(0, 1).Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(exponent, 4).Bits(0, 1).Bits(0, 2).Bits(0, 1).Bits(1, 1);
            s.Bits(0, 2).Bits(1, 1);
        });
    };
    EXPECT_EQ(Fehler(gleitend(0)), "JPEG XL: 1 Exponentenbits sind unzulaessig.");
    EXPECT_EQ(JpegXlImageHeader::ReadHeaders(gleitend(7)).first.ExponentBitsPerSample, 8);
}

TEST(JpegXlImageHeaderTest, FarbkodierungUndTransformationsdaten) {
    // Runs just the colour encoding step, without signature or size. raum and icc only receive its
    // other results and are dropped.
    const auto farbe = [](const std::function<void(Bitschreiber&)>& f) {
        Bitschreiber s;
        f(s);
        JpegXlBitReader r(s.Bytes());
        JpegXlColourSpace raum;
        bool icc;
        return JpegXlImageHeader::LiesFarbkodierung(r, raum, icc);
    };
    // Grey, D65: no primaries are read; gamma field 10,000,000 is 1.
    const JpegXlFarbkodierung grau = farbe([](Bitschreiber& s) {
        // In order: not default, no ICC, grey, D65, gamma present, its 24 bits, rendering intent.
        s.Bits(0, 1).Bits(0, 1).Bits(1, 2).Bits(1, 2).Bits(1, 1).Bits(10000000, 24).Bits(0, 2);
    });
    EXPECT_EQ(grau.Gamma, 1.0f);
    // Comparing with a fresh object shows that the red primary kept its default, as no bits were
    // spent on it.
    EXPECT_EQ(grau.RedX, JpegXlFarbkodierung{}.RedX);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] {
                  farbe([](Bitschreiber& s) { s.Bits(0, 1).Bits(0, 1).Bits(1, 2).Bits(1, 2).Bits(1, 1).Bits(0, 24); });
              }),
              "JPEG XL: ein ungueltiges Gamma.");
    // Colour space 0 is RGB, and 0 is no valid white point, so reading stops before any primaries.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { farbe([](Bitschreiber& s) { s.Bits(0, 1).Bits(0, 1).Bits(0, 2).Bits(0, 2); }); }),
              "JPEG XL: unbekannter Weisspunkt.");
    // The field counts millionths with the sign folded in: 1 is -1, 2 is 1 and 4 is 2.
    for (const auto& [wert, erwartet] : {std::pair{1u, -0.000001f}, {2u, 0.000001f}, {4u, 0.000002f}}) {
        Bitschreiber s;
        s.Bits(0, 2).Bits(wert, 19);
        JpegXlBitReader r(s.Bytes());
        EXPECT_EQ(JpegXlImageHeader::LiesCustomXy(r), erwartet);
    }

    const Bytes gewichte = Codestream(1, [](Bitschreiber& s) {
        s.Bits(1, 1);                       // default metadata: XYB
        // The three-bit mask holds one bit each for the 2x, 4x and 8x weights; 2 sets only the
        // middle one.
        s.Bits(0, 1).Bits(1, 1).Bits(2, 3);  // transform data: default opsin, 4x weights only
        // 3C00 is 1.0 as a half float, and the 4x table has 55 entries. Fewer would make the
        // reader run past the end.
        for (int i = 0; i < 55; ++i) s.Bits(0x3C00, 16);
    });
    const JpegXlImageInfo info = JpegXlImageHeader::ReadHeaders(gewichte).first;
    ASSERT_TRUE(info.UpsamplingWeights);
    // Index 0 is 2x, 1 is 4x and 2 is 8x; tables missing from the mask stay unset.
    EXPECT_FALSE((*info.UpsamplingWeights)[0]);
    ASSERT_TRUE((*info.UpsamplingWeights)[1]);
    EXPECT_EQ((*info.UpsamplingWeights)[1]->size(), 55u);
    EXPECT_FALSE((*info.UpsamplingWeights)[2]);
    EXPECT_EQ(info.OpsinInverseMatrix, JpegXlImageInfo::StandardOpsinInverse());
}

TEST(JpegXlImageHeaderTest, ErweiterungenWerdenUebersprungen) {
    Bitschreiber s;
    // Selector 1 adds 1 to its four bits, so the mask is 1 and announces a single extension.
    s.Bits(1, 2).Bits(0, 4);               // mask 1
    // Selector 2 adds 17 to its eight bits: 17 + 3 = 20.
    s.Bits(2, 2).Bits(3, 8);               // 20 bits
    // The 5 behind the payload is a marker: it reads back correctly only if exactly 20 bits were
    // skipped.
    s.Bits(0, 20).Bits(5, 3);
    JpegXlBitReader r(s.Bytes());
    JpegXlImageHeader::UeberspringeErweiterungen(r);
    EXPECT_EQ(r.Read(3), 5u);
    Bitschreiber lang;
    // The extension claims 4095 bits while the stream ends right after the length, so skipping
    // must be refused.
    lang.Bits(1, 2).Bits(0, 4).Bits(3, 2).Bits(4095, 12).Bits(0, 1);
    JpegXlBitReader r2(lang.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlImageHeader::UeberspringeErweiterungen(r2); }),
              "JPEG XL: unbrauchbare Laenge einer Erweiterung.");
}
