// HEIC and AVIF files of heif-enc and avifenc through the raster switch, against heif-convert's
// PNG of each (see tests/daten/bilder/heif/erzeuge.sh).
#include <gtest/gtest.h>

#include <cmath>

#include "Bildbau.h"
#include "bilder/PngDecoder.h"
#include "bilder/Rasterbild.h"
#include "bilder/heif/HeifDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::bilder::heif::HeifDecoder;

namespace {

// PSNR over all four channels; infinite when equal.
double Psnr(const RgbaImage& ist, const RgbaImage& soll) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a double.
    EXPECT_EQ(ist.Width(), soll.Width());
    EXPECT_EQ(ist.Height(), soll.Height());
    // Zero decibels fails the callers' limits, and leaving here keeps the loop from reading past
    // the shorter buffer.
    if (ist.Rgba().size() != soll.Rgba().size()) return 0;
    double summe = 0;
    for (std::size_t i = 0; i < ist.Rgba().size(); ++i) {
        const double d = double(ist.Rgba()[i]) - double(soll.Rgba()[i]);
        summe += d * d;
    }
    // Avoids the division by zero that equal pictures would cause, and lets a caller demand
    // equality with a limit of INFINITY.
    if (summe == 0) return INFINITY;
    // The squared peak of 255 over the mean squared error. The 48 dB used below allows a mean
    // squared error of about 1.03, roughly one step per channel.
    return 10 * std::log10(255.0 * 255.0 / (summe / double(ist.Rgba().size())));
}

// The name is the common stem of the .heic file and its .png; tief says whether a 16-bit picture
// is expected as well.
struct HeicFall {
    const char* name;
    int breite, hoehe;
    const char* status;
    bool tief;
};

// Reads the file twice: through the HEIF decoder for status and sizes, then through the raster
// switch for the pixels, so that both entry points are covered.
void PruefeHeic(const HeicFall& f, const Bytes& datei) {
    const auto info = HeifDecoder::Parse(datei);
    EXPECT_EQ(info.Status, f.status);
    EXPECT_EQ(info.Width, f.breite);
    EXPECT_EQ(info.Height, f.hoehe);
    EXPECT_EQ(info.Image64.has_value(), f.tief);
    const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Heif, datei);
    EXPECT_GE(Psnr(bild, PngDecoder::Decode(Lies(Fixtur("heif", std::string(f.name) + ".png")))), 48.0);
}

}  // namespace

TEST(HeifFixturenTest, HeicWithoutInLoopFiltersComesWithin48Decibels) {
    const HeicFall f{"ohne-filter", 640, 480, "HEVC-Intra-Bild dekodiert (640x480, Chroma 4:2:0, 8 bit).", false};
    PruefeHeic(f, Lies(Fixtur("heif", "ohne-filter.heic")));
}

// heif-enc leaves deblocking and SAO on.
TEST(HeifFixturenTest, FilteredHeicFilesComeWithin48Decibels) {
    const HeicFall faelle[] = {
        {"rgb", 80, 64, "HEVC-Intra-Bild dekodiert (80x64, Chroma 4:2:0, 8 bit).", false},
        {"rgba", 80, 64, "HEVC-Intra-Bild dekodiert (80x64, Chroma 4:2:0, 8 bit).", false},
        {"zehn-bit", 80, 64, "HEVC-Intra-Bild dekodiert (80x64, Chroma 4:2:0, 10 bit).", true},
        // Coded 1008x912, cut to its ispe.
        {"gross", 1000, 900, "HEVC-Intra-Bild dekodiert (1000x900, Chroma 4:2:0, 8 bit).", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        PruefeHeic(f, Lies(Fixtur("heif", std::string(f.name) + ".heic")));
    }
    const auto gross = HeifDecoder::Parse(Lies(Fixtur("heif", "gross.heic")));
    ASSERT_TRUE(gross.HevcSps);
    // The cut is 8 columns and 12 rows, small enough for the decoder to accept the ispe of
    // 1000x900.
    EXPECT_EQ(gross.HevcSps->PicWidthInLumaSamples, 1008);
    EXPECT_EQ(gross.HevcSps->PicHeightInLumaSamples, 912);
}

TEST(HeifFixturenTest, DefaultHeifEncFileIsRefusedWithItsStatus) {
    const Bytes datei = Lies(Fixtur("heif", "standard.heic"));
    const auto info = HeifDecoder::Parse(datei);
    // The expected message quotes this length, so a length of zero must stop the test before the
    // comparison.
    ASSERT_GT(info.BitstreamLength, 0);
    // Parse reports the refusal in its status without throwing; the raster switch turns the same
    // status into an exception with a prefix.
    EXPECT_EQ(Meldung<orvane::plattform::NichtUnterstuetzt>([&] { Rasterbild::Dekodiere(Rasterformat::Heif, datei); }),
              "HEIF/HEIC nicht einbettbar: HEVC-Container + SPS geparst (kodiert 640x480, Chroma 4:2:0, 8 bit; Bitstrom " +
                  std::to_string(info.BitstreamLength) +
                  " Bytes). Pixel nicht dekodiert (nicht unterstuetzter Merkmalssatz; v1-Grenze).");
}

// Refusals name their first cause: the grid descriptor's place, the alpha item that the AV1
// decoder refuses (the picture would lose its transparency).
TEST(HeifFixturenTest, RefusedFilesNameTheirCause) {
    // The names carry their extension here, since HEIC and AVIF files are mixed.
    const std::pair<const char*, std::string> faelle[] = {
        {"gitter-idat.heic",
         "Kachelgitter nicht zusammengesetzt: die Gitterbeschreibung liegt in idat (Konstruktionsmethode 1); Daten in "
         "idat werden nicht gelesen."},
        {"avif-alpha-palette.avif",
         "AV1-Einzelbild dekodiert (80x64, Chroma 4:4:4, 8 bit), sein Alpha-Item 2 aber nicht: AV1: die "
         "Bildschirminhalt-Werkzeuge (Palette) werden nicht ausgewertet. Ohne die Transparenz wird kein Bild "
         "ausgegeben."},
    };
    for (const auto& [name, status] : faelle) {
        SCOPED_TRACE(name);
        const Bytes datei = Lies(Fixtur("heif", name));
        const auto info = HeifDecoder::Parse(datei);
        EXPECT_FALSE(info.Decoded);
        // The main AV1 picture did decode, so this makes sure that no 16-bit version of it slips
        // out without its alpha.
        EXPECT_FALSE(info.Image64);
        EXPECT_EQ(info.Status, status);
        EXPECT_EQ(Meldung<orvane::plattform::NichtUnterstuetzt>([&] { Rasterbild::Dekodiere(Rasterformat::Heif, datei); }),
                  "HEIF/HEIC nicht einbettbar: " + status);
    }
}

TEST(HeifFixturenTest, AvifFilesEqualHeifConvert) {
    struct Fall {
        const char* name;
        double mindestens;  // infinity: equal
        bool tief, alpha;
    };
    // The two 8-bit files must match byte for byte; the 10-bit one is held only to 48 dB.
    for (const Fall f : {Fall{"avif-8", INFINITY, false, false}, Fall{"avif-alpha", INFINITY, false, true},
                         Fall{"avif-10", 48.0, true, false}}) {
        SCOPED_TRACE(f.name);
        const Bytes datei = Lies(Fixtur("heif", std::string(f.name) + ".avif"));
        const auto info = HeifDecoder::Parse(datei);
        ASSERT_TRUE(info.Decoded) << info.Status;
        EXPECT_EQ(info.Image64.has_value(), f.tief);
        const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Heif, datei);
        const RgbaImage soll = PngDecoder::Decode(Lies(Fixtur("heif", std::string(f.name) + ".png")));
        // With a limit of INFINITY this passes only when the summed error is exactly zero.
        EXPECT_GE(Psnr(bild, soll), f.mindestens);
        bool durchsichtig = false;
        // Starts at the first alpha byte. One pixel below half opacity is enough, which shows that
        // the alpha item reached the picture; the files without alpha must have none.
        for (std::size_t i = 3; i < bild.Rgba().size(); i += 4) durchsichtig |= bild.Rgba()[i] < 128;
        EXPECT_EQ(durchsichtig, f.alpha);
    }
}
