// Every decoder against the committed output of a reference decoder for files made by Debian's
// encoders (see tests/daten/bilder/<format>/erzeuge.sh).
#include <gtest/gtest.h>

#include <functional>

#include "Bildbau.h"
#include "bilder/ApngImage.h"
#include "bilder/BmpDecoder.h"
#include "bilder/GifDecoder.h"
#include "bilder/IcoDecoder.h"
#include "bilder/PnmDecoder.h"
#include "bilder/PsdDecoder.h"
#include "bilder/TgaDecoder.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::ByteSicht;

namespace {

// Puts the RGBA bytes of the frames one behind the other, the layout of a reference file that
// holds a whole animation.
Bytes Verkettet(const std::vector<AnimationFrame>& frames) {
    Bytes alle;
    for (const auto& f : frames) Haenge(alle, f.Image->Rgba());
    return alle;
}

}  // namespace

TEST(FixturenTest, StandbilderGleichenDerReferenz) {
    using Dekoder = std::function<RgbaImage(ByteSicht)>;
    const std::pair<std::string, Dekoder> formate[] = {
        {"bmp", BmpDecoder::Decode}, {"tga", TgaDecoder::Decode}, {"psd", PsdDecoder::Decode},
        {"pnm", PnmDecoder::Decode}, {"gif", GifDecoder::Decode}, {"ico", IcoDecoder::Decode},
    };
    int geprueft = 0;
    for (const auto& [format, dekodiere] : formate) {
        for (const auto& e : std::filesystem::directory_iterator(Fixtur(format, ""))) {
            const auto endung = e.path().extension();
            // References and scripts share the directory with the inputs, and animations have a
            // test of their own below.
            if (endung == ".rgba" || endung == ".pam" || endung == ".sh" || e.path().stem() == "animation") continue;
            SCOPED_TRACE(e.path().filename().string());
            const RgbaImage bild = dekodiere(Lies(e.path()));
            auto referenz = e.path();
            Bytes erwartet;
            if (format == "ico") {
                // Each icon file is held against the 256-pixel reference, so Decode has to pick
                // that image from a file with several sizes.
                erwartet = Lies(Fixtur("ico", "symbol_256.rgba"));
            } else if (std::filesystem::exists(referenz.replace_extension(".pam"))) {
                // The existence check has already changed referenz to the .pam name; the branch
                // below changes it again, to .rgba.
                int w = 0, h = 0;
                erwartet = PamAlsRgba(Lies(referenz), w, h);
            } else {
                erwartet = Lies(referenz.replace_extension(".rgba"));
                // A 16-bit reference (big-endian) is compared by its high bytes.
                if (erwartet.size() == bild.Rgba().size() * 2)
                    for (std::size_t i = 0; i < bild.Rgba().size(); ++i) erwartet[i] = erwartet[2 * i];
                // Whatever the reference holds beyond the size of the decoded picture is cut off,
                // including the second half left by the step above. A reference that is too short
                // stays short and fails the size check.
                erwartet.resize(std::min(erwartet.size(), bild.Rgba().size()));
            }
            ASSERT_EQ(bild.Rgba().size(), erwartet.size());
            // The reference scales 5- and 6-bit fields with another rounding; within 1 there.
            const int spiel = e.path().stem() == "rgb565" ? 1 : 0;
            // Counting the deviating bytes gives one short failure per file instead of a dump of
            // both buffers.
            int abweichend = 0;
            for (std::size_t i = 0; i < erwartet.size(); ++i)
                abweichend += std::abs(bild.Rgba()[i] - erwartet[i]) > spiel;
            EXPECT_EQ(abweichend, 0);
            ++geprueft;
        }
    }
    // Guards against a loop that passes because it found few files or none.
    EXPECT_GE(geprueft, 30);
}

TEST(FixturenTest, AnimationenGleichenDerReferenz) {
    const GifAnimation gif = GifDecoder::DecodeAnimation(Lies(Fixtur("gif", "animation.gif")), 32'000'000);
    EXPECT_EQ(gif.Frames->size(), 3u);
    EXPECT_EQ(Verkettet(*gif.Frames), Lies(Fixtur("gif", "animation.rgba")));
    // GIF stores hundredths of a second, so 70 ms is a stored 7.
    EXPECT_EQ(gif.Frames->at(1).DelayMilliseconds, 70);
    EXPECT_TRUE(gif.HasLoopExtension);
    // In the loop extension 0 stands for endless repetition.
    EXPECT_EQ(gif.LoopCount, 0);

    const Bytes apng = Lies(Fixtur("apng", "animation.png"));
    EXPECT_TRUE(ApngImage::IsAnimated(apng));
    const ApngAnimation a = ApngImage::DecodeAnimation(apng, 32'000'000);
    ASSERT_EQ(a.Frames->size(), 3u);
    EXPECT_EQ(a.LoopCount, 2);
    // The reference files are numbered from 1, the frames from 0.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int w = 0, h = 0;
        const Bytes erwartet =
            PamAlsRgba(Lies(Fixtur("apng", "referenz_apngframe" + std::to_string(i + 1) + ".pam")), w, h);
        EXPECT_EQ(a.Frames->at(i).Image->Rgba(), erwartet);
        EXPECT_EQ(a.Frames->at(i).DelayMilliseconds, 333);
    }

    const auto icons = IcoDecoder::DecodeAll(Lies(Fixtur("ico", "symbol.ico")));
    // Stops the test on a wrong count, since icons[0] is read next.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].Image->Rgba(), Lies(Fixtur("ico", "symbol_16.rgba")));
}
