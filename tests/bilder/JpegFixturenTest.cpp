// Real files of Debian's encoders: every cjpeg file decodes byte for byte to djpeg's output, and
// ImageMagick's CMYK file comes out as ink amounts close to its source.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "Bildbau.h"
#include "bilder/jpeg/JpegDecoder.h"
#include "bilder/jpeg/JpegVektor.h"

using namespace orvane::bilder;
using namespace orvane::bilder::jpeg;
using namespace orvane::bilder::test;

namespace {

struct Pnm {
    int Breite = 0, Hoehe = 0, Kanaele = 0;
    Bytes Pixel;
};

// Takes the size and channel count from the text header, then the rest of the file as raw samples.
// The magic "P6" means three channels, and other magics count as one. The header has to end within
// the first 32 bytes, and a comment line inside it would not be parsed.
Pnm LiesPnm(const Bytes& datei) {
    std::string kopf(datei.begin(), datei.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(datei.size(), 32)));
    std::istringstream ein(kopf);
    std::string magie;
    int maximum = 0;
    Pnm p;
    ein >> magie >> p.Breite >> p.Hoehe >> maximum;
    p.Kanaele = magie == "P6" ? 3 : 1;
    // One whitespace byte separates the maximum from the samples. With "P6", "16 16" and "255" on
    // three lines, the stream stands at 12 after the number, so the pixels start at 13.
    const auto start = static_cast<std::size_t>(ein.tellg()) + 1;
    p.Pixel.assign(datei.begin() + static_cast<std::ptrdiff_t>(start), datei.end());
    return p;
}

// The name chooses the reference: a stem that begins with "grau" is compared with a .pgm file, the
// others with a .ppm file. A failed ASSERT leaves just this helper, and the calling test goes on
// after it.
void GleichtDjpeg(const std::string& name) {
    const bool grau = name.rfind("grau", 0) == 0;
    const Pnm referenz = LiesPnm(Lies(Fixtur("jpeg", name + (grau ? ".pgm" : ".ppm"))));
    const DecodedImage bild = JpegDecoder::Decode(Lies(Fixtur("jpeg", name + ".jpg")));
    ASSERT_EQ(bild.Width(), referenz.Breite);
    ASSERT_EQ(bild.Height(), referenz.Hoehe);
    ASSERT_EQ(bild.Components(), referenz.Kanaele);
    ASSERT_EQ(bild.Pixels().size(), referenz.Pixel.size());
    std::size_t abweichend = 0;
    // Differences are counted, so a broken decode gives one failure with a total instead of one
    // per byte. The size check above keeps both indices in range.
    for (std::size_t i = 0; i < referenz.Pixel.size(); ++i) abweichend += bild.Pixels()[i] != referenz.Pixel[i];
    EXPECT_EQ(abweichend, 0u) << name;
}

class JpegFixtur : public ::testing::TestWithParam<std::string> {};

TEST_P(JpegFixtur, GleichtDjpeg) { GleichtDjpeg(GetParam()); }

// The scalar paths, which processors without AVX2 take, give the same bytes.
TEST_P(JpegFixtur, GleichtDjpegOhneVektoren) {
    // The flag is shared by the whole process, so its previous value is put back rather than true:
    // on a processor without AVX2 it may have been false from the start.
    const bool vorher = JpegVektor::Avx2;
    JpegVektor::Avx2 = false;
    GleichtDjpeg(GetParam());
    JpegVektor::Avx2 = vorher;
}

INSTANTIATE_TEST_SUITE_P(Cjpeg, JpegFixtur,
                         ::testing::Values("basis", "basis-klein", "progressiv", "arithmetisch",
                                           "arithmetisch-progressiv", "grau", "grau-progressiv", "abtast-1x1",
                                           "abtast-2x1", "abtast-1x2", "abtast-2x2", "neustart",
                                           "neustart-progressiv", "neustart-arithmetisch", "ungerade",
                                           "ungerade-2x1", "punkt", "schmal", "optimiert", "arithmetisch-punkt",
                                           "arithmetisch-streifen", "grau-arithmetisch-streifen"),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, so "abtast-2x1" appears as "abtast_2x1", while the parameter
                             // keeps the hyphens that the file name needs.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// Arithmetic-coded files one MCU row high that end right after their scan, without EOI: the
// coder reads past the end of complete data too, and they decode as the same files with EOI.
TEST(JpegFixturen, ArithmetischOhneEoiWieMitEoi) {
    for (const char* name : {"arithmetisch-punkt", "arithmetisch-streifen", "grau-arithmetisch-streifen"}) {
        const std::string n = name;
        const Bytes mit = Lies(Fixtur("jpeg", n + ".jpg")), ohne = Lies(Fixtur("jpeg", n + "-ohne-eoi.jpg"));
        // Proves that the pair differs in nothing but the two bytes of the EOI marker, so a
        // difference in the decoded images can come only from its absence.
        ASSERT_EQ(Bytes(mit.begin(), mit.end() - 2), ohne) << name;
        const DecodedImage a = JpegDecoder::Decode(mit), b = JpegDecoder::Decode(ohne);
        EXPECT_EQ(b.Width(), a.Width()) << name;
        EXPECT_EQ(b.Height(), a.Height()) << name;
        EXPECT_EQ(b.Pixels(), a.Pixels()) << name;
    }
}

TEST(JpegFixturen, CmykKommtAlsFarbmengeNaheDerQuelle) {
    const DecodedImage bild = JpegDecoder::Decode(Lies(Fixtur("jpeg", "cmyk.jpg")));
    const Bytes quelle = Lies(Fixtur("jpeg", "cmyk.cmyk"));
    ASSERT_EQ(bild.ColorSpace(), JpegColorSpace::Cmyk);
    ASSERT_EQ(bild.Pixels().size(), quelle.size());
    double fehler = 0;
    for (std::size_t i = 0; i < quelle.size(); ++i) {
        const double d = double(bild.Pixels()[i]) - double(quelle[i]);
        fehler += d * d;
    }
    // The file is lossy, so closeness is measured. 30 dB corresponds to a mean squared error of
    // 65025 / 1000, about 65, or roughly 8 levels per sample. Inverted ink amounts would generally
    // fall far below that.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (fehler / double(quelle.size())));
    EXPECT_GT(psnr, 30.0);
}

}  // namespace
