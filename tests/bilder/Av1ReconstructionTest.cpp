// The decoder entry's colour output: the conversion rules on small made-up frames, and whole
// files against the PNGs of the container tools.

#include "bilder/av1/Av1Reconstruction.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "Bildbau.h"
#include "bilder/PngDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;

namespace {

// A frame of one pixel per plane value, planes given as (width, height, samples).
std::shared_ptr<Av1DecodedFrame> Rahmen(int bitDepth, bool voll, int matrix, std::vector<Av1FramePlane> planes, int w, int h,
                                        int subX = 1, int subY = 1) {
    // Defaults of 1 for both subsampling arguments make 4:2:0 the normal case; a test with full
    // chroma resolution has to pass 0, 0. Width and height are set apart from the plane sizes, so
    // a test can declare a frame larger than its samples.
    auto f = std::make_shared<Av1DecodedFrame>();
    f->Planes = std::move(planes);
    f->Width = w;
    f->Height = h;
    f->BitDepth = bitDepth;
    f->FullRangeColor = voll;
    f->MatrixCoefficients = matrix;
    f->SubsamplingX = subX;
    f->SubsamplingY = subY;
    // Derived from the plane count: a test asks for the grey path simply by passing one plane,
    // without a flag of its own.
    f->Monochrome = f->Planes.size() == 1;
    return f;
}

// Fills the plane in storage order. Surplus values are dropped, and samples without a value keep
// what the constructor gave them, so a short list is no error.
Av1FramePlane Flaeche(int w, int h, std::vector<int> werte) {
    Av1FramePlane p(w, h);
    for (std::size_t i = 0; i < werte.size() && i < p.Samples.size(); ++i) p.Samples[i] = werte[i];
    return p;
}

// R, G, B of every pixel of a PNG (8 or 16 bits, RGB or RGBA).
std::vector<int> PngWerte(const Bytes& datei, int& tiefe) {
    // Inflates and unfilters the picture here rather than through the library's own image path, so
    // the expected values depend on PngDecoder only for the chunks and the Paeth predictor.
    const PngChunks c = PngDecoder::ReadChunks(datei);
    tiefe = c.BitDepth;
    // bpp is the distance in bytes to the same channel of the pixel on the left, which the PNG
    // filters work with: 3 for 8-bit RGB, 8 for 16-bit RGBA.
    const int kanaele = c.Channels(), bytes = c.BitDepth / 8, bpp = kanaele * bytes;
    const std::size_t zeile = static_cast<std::size_t>(c.Width * bpp);
    // Each row carries one filter byte in front of its samples. A picture 3 pixels wide in 8-bit
    // RGB has zeile 9 and takes 10 bytes a row here.
    Bytes roh((zeile + 1) * static_cast<std::size_t>(c.Height));
    uLongf laenge = roh.size();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a vector.
    EXPECT_EQ(uncompress(roh.data(), &laenge, c.Idat->data(), c.Idat->size()), Z_OK);
    // The row above the first one counts as zeros, so vorher starts cleared and row 0 needs no
    // special case.
    Bytes bild(zeile * static_cast<std::size_t>(c.Height)), vorher(zeile, 0);
    for (int y = 0; y < c.Height; ++y) {
        const std::uint8_t filter = roh[static_cast<std::size_t>(y) * (zeile + 1)];
        std::uint8_t* z = bild.data() + static_cast<std::size_t>(y) * zeile;
        const std::uint8_t* q = roh.data() + static_cast<std::size_t>(y) * (zeile + 1) + 1;
        for (std::size_t i = 0; i < zeile; ++i) {
            // a is the byte to the left, b the one above, cc the one above left. They come from
            // rows already restored, not from the filtered input, and left of the first pixel they
            // are 0.
            const int a = i >= static_cast<std::size_t>(bpp) ? z[i - static_cast<std::size_t>(bpp)] : 0, b = vorher[i];
            const int cc = i >= static_cast<std::size_t>(bpp) ? vorher[i - static_cast<std::size_t>(bpp)] : 0;
            int v = q[i];
            // Filter 0 falls through and adds nothing. The average is formed in int, so 200 and
            // 100 give 150 without losing the carry of their sum.
            if (filter == 1) v += a;
            else if (filter == 2) v += b;
            else if (filter == 3) v += (a + b) / 2;
            else if (filter == 4) v += PngDecoder::Paeth(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(cc));
            // PNG filters count modulo 256, and the cast does the wrapping: 250 + 10 = 260 is
            // stored as 4.
            z[i] = static_cast<std::uint8_t>(v);
        }
        vorher.assign(z, z + zeile);
    }
    std::vector<int> aus;
    for (int px = 0; px < c.Width * c.Height; ++px)
        for (int k = 0; k < 3; ++k) {
            // Three channels are read per pixel but the step is bpp, which skips an alpha channel
            // if there is one.
            const std::size_t o = static_cast<std::size_t>(px * bpp + k * bytes);
            // 16-bit PNG samples are stored high byte first: 0x12, 0x34 becomes 4660.
            aus.push_back(bytes == 2 ? (bild[o] << 8 | bild[o + 1]) : bild[o]);
        }
    return aus;
}

// Peak signal-to-noise ratio in dB over all samples. Equal inputs would divide by zero and get 1e9
// instead, which passes any threshold used here. The loop runs over a, so b must be at least as
// long.
double Psnr(const std::vector<int>& a, const std::vector<int>& b, double maximum) {
    double summe = 0;
    for (std::size_t i = 0; i < a.size(); ++i) summe += (a[i] - b[i]) * double(a[i] - b[i]);
    if (summe == 0) return 1e9;
    return 10 * std::log10(maximum * maximum * double(a.size()) / summe);
}

// Drops every fourth value, the alpha, so the result lines up with PngWerte. As a template it
// takes both the 8-bit and the 16-bit pixel buffers.
template <class V>
std::vector<int> Rgb(const V& rgba) {
    std::vector<int> aus;
    for (std::size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) aus.push_back(rgba[i]);
    return aus;
}

// On failure the decoder's reason goes into the test log and the empty pointer is still returned,
// so callers must check it before they use the frame.
std::shared_ptr<const Av1DecodedFrame> Dekodiere(const std::string& name) {
    std::string grund;
    auto f = Av1Reconstruction::Decode(Lies(Fixtur("av1", name + ".obu")), grund);
    EXPECT_TRUE(f) << grund;
    return f;
}

}  // namespace

TEST(Av1ReconstructionTest, ColourRulesOnSmallFrames) {
    // Limited range: Y 16 is black and 235 white.
    auto begrenzt = Rahmen(8, false, 1, {Flaeche(2, 1, {16, 235}), Flaeche(1, 1, {128}), Flaeche(1, 1, {128})}, 2, 1);
    // (235 - 16) * 255 / 219 = 255 and (16 - 16) gives 0. Chroma 128 is neutral, so the three
    // colours of a pixel are equal, and alpha is the maximum.
    EXPECT_EQ(Av1Reconstruction::Wandle(*begrenzt, 255), (std::vector<int>{0, 0, 0, 255, 255, 255, 255, 255}));
    // Full range grey and the matrix 2 coefficients (0.299, 0.114).
    auto grau = Rahmen(8, true, 2, {Flaeche(1, 1, {77}), Flaeche(1, 1, {128}), Flaeche(1, 1, {128})}, 1, 1);
    EXPECT_EQ(Av1Reconstruction::Wandle(*grau, 255), (std::vector<int>{77, 77, 77, 255}));
    auto blau = Rahmen(8, true, 2, {Flaeche(1, 1, {100}), Flaeche(1, 1, {178}), Flaeche(1, 1, {128})}, 1, 1);
    const auto b = Av1Reconstruction::Wandle(*blau, 255);
    // Chroma 178 lies 50 above neutral: 1.772 * 50 = 88.6 rounds to 89, so blue is 189.
    EXPECT_EQ(b[2], 100 + std::lround(1.772 * 50));
    // Green loses 0.344 * 50 = 17.2 and lands on 83.
    EXPECT_EQ(b[1], std::lround(100 - (1.772 * 0.114 / (1 - 0.299 - 0.114)) * 50));
    // Identity: R from plane 2, G from plane 0, B from plane 1, whatever the range flag says.
    auto identitaet = Rahmen(8, false, 0, {Flaeche(1, 1, {10}), Flaeche(1, 1, {20}), Flaeche(1, 1, {30})}, 1, 1, 0, 0);
    // Expanding the limited range would push 10 below black and clamp it to 0; the expected 10
    // shows that the flag has no effect here.
    EXPECT_EQ(Av1Reconstruction::Wandle(*identitaet, 255), (std::vector<int>{30, 10, 20, 255}));
    // Monochrome in limited range stays unexpanded.
    auto mono = Rahmen(8, false, 2, {Flaeche(1, 1, {16})}, 1, 1);
    // With expansion, 16 would become 0.
    EXPECT_EQ(Av1Reconstruction::Wandle(*mono, 255), (std::vector<int>{16, 16, 16, 255}));
    // 10 bits scale by M / 1023.
    auto zehn = Rahmen(10, true, 2, {Flaeche(2, 1, {1023, 512})}, 2, 1);
    EXPECT_EQ(Av1Reconstruction::ToRgba64(zehn).Rgba()[0], 65535);
    // Index 4 is the red of the second pixel: 512 * 255 / 1023 = 127.6, rounded to 128.
    EXPECT_EQ(Av1Reconstruction::ToRgba(zehn).Rgba()[4], std::lround(512 * 255.0 / 1023));
    // 4:2:0: luma columns 0 and 1 share chroma 0; past the chroma plane the edge sample is read.
    auto teilen = Rahmen(8, true, 2, {Flaeche(3, 1, {100, 100, 100}), Flaeche(1, 1, {228}), Flaeche(1, 1, {128})}, 3, 1);
    const auto t = Av1Reconstruction::Wandle(*teilen, 255);
    // Indices 2, 6 and 10 are the blue of the three pixels. Luma is equal in all of them, so a
    // difference could come only from the chroma sample chosen. Column 2 maps to chroma 1, which
    // lies outside the plane of width 1.
    EXPECT_EQ(t[2], t[6]);
    EXPECT_EQ(t[2], t[10]);
}

TEST(Av1ReconstructionTest, RoundingEqualsTheLibraryRoundAtEveryHalf) {
    // Halves, the doubles just either side of them and of the range ends, at both maxima.
    for (const int maximum : {255, 65535}) {
        // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly
        // 1.0, so rounding by floor(v + 0.5) would return 1 where std::round returns 0. The values
        // of 1e300 do not fit an integer and must be limited before the conversion.
        std::vector<double> werte = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 1e300, -1e300};
        // Steps of 1 reach every half between -1.5 and 257.5 for 255. For 65535 a step of 97 keeps
        // the run to a few hundred positions.
        for (double k = -2.0; k <= maximum + 2.0; k += maximum > 255 ? 97.0 : 1.0)
            for (const double v : {k + 0.5, k, k + 0.25})
                werte.insert(werte.end(), {v, std::nextafter(v, -1e9), std::nextafter(v, 1e9)});
        for (const double v : werte)
            ASSERT_EQ(Av1Reconstruction::RundeUndBegrenze(v, maximum),
                      static_cast<std::int32_t>(std::clamp(std::round(v), 0.0, static_cast<double>(maximum))))
                << v << " bis " << maximum;
    }
}

TEST(Av1ReconstructionTest, RoundingAndArgumentChecks) {
    EXPECT_EQ(Av1Reconstruction::RundeUndBegrenze(127.5, 255), 128);
    // Halves go away from zero, so -0.5 becomes -1 and is then limited to 0.
    EXPECT_EQ(Av1Reconstruction::RundeUndBegrenze(-0.5, 255), 0);
    EXPECT_EQ(Av1Reconstruction::RundeUndBegrenze(300.0, 255), 255);
    EXPECT_THROW(Av1Reconstruction::ToRgba(nullptr), orvane::plattform::ArgumentFehler);
    EXPECT_THROW(Av1Reconstruction::ToRgba64(nullptr), orvane::plattform::ArgumentFehler);
    // 8001 * 8000 = 64 008 000 pixels are declared over a plane of a single sample, so the refusal
    // has to come from the frame's dimensions and the test needs no large buffer.
    auto riesig = Rahmen(8, true, 2, {Flaeche(1, 1, {0})}, 8001, 8000);
    EXPECT_THROW(Av1Reconstruction::ToRgba64(riesig), Rgba64Image::ZuVieleBildpunkte);
    Av1FramePlane p(0, 2);
    EXPECT_EQ(p.Width, 1);
    p.Set(0, 0, 9);
    // A write outside the plane must be ignored, not moved to the edge: the read at column -5 is
    // clamped to column 0 and still has to find the 9.
    p.Set(-1, 0, 5);
    EXPECT_EQ(p.At(-5, 0), 9);
    EXPECT_EQ(p.At(0, 7), 0);
}

TEST(Av1ReconstructionTest, LosslessFileGivesBackItsSource) {
    const auto f = Dekodiere("aom-verlustfrei");
    ASSERT_TRUE(f);
    int tiefe = 0;
    // No tolerance, unlike the lossy files: each colour sample must equal the source. A wrong
    // picture size fails too, since the vectors then differ in length.
    EXPECT_EQ(Rgb(Av1Reconstruction::ToRgba(f).Rgba()), PngWerte(Lies(Fixtur("av1", "aom-verlustfrei.quelle.png")), tiefe));
}

TEST(Av1ReconstructionTest, FilesMatchTheContainerToolsPngs) {
    for (const char* name : {"aom-8-420", "aom-10-422", "aom-12-444", "aom-8-400", "aom-sb128", "aom-cdef", "aom-kacheln",
                             "aom-kacheln-cdef", "aom-ungerade", "aom-verlustfrei"}) {
        // Names the file in any failure below. The ASSERT on the frame leaves the whole test, so
        // files after an undecodable one are not tried.
        SCOPED_TRACE(name);
        const auto f = Dekodiere(name);
        ASSERT_TRUE(f);
        int tiefe = 0;
        const std::vector<int> png = PngWerte(Lies(Fixtur("av1", std::string(name) + ".png")), tiefe);
        // The depth of the reference PNG selects the output to compare: 16-bit references go
        // against ToRgba64, 8-bit ones against ToRgba.
        if (tiefe == 16) {
            // At a maximum of 65535, 48 dB allows a root mean square error of about 261, roughly
            // one step of an 8-bit scale.
            EXPECT_GE(Psnr(Rgb(Av1Reconstruction::ToRgba64(f).Rgba()), png, 65535), 48.0);
        } else if (f->BitDepth == 8 && f->FullRangeColor) {
            // 8-bit full-range frames must match the reference exactly.
            EXPECT_EQ(Rgb(Av1Reconstruction::ToRgba(f).Rgba()), png);
        } else {
            // An error of 1 in every sample gives 10 * log10(255 * 255) = 48.13 dB, so the limit
            // leaves room for rounding differences of about one step.
            EXPECT_GE(Psnr(Rgb(Av1Reconstruction::ToRgba(f).Rgba()), png, 255), 48.0);
        }
    }
}
