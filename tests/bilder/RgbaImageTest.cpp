/*
 * Checks what the image value types refuse on construction and how animation frames compare and
 * print. Pixel buffers are passed in as shared pointers to constant data, and their length must
 * match the dimensions exactly. Most checks run a constructor through Fehler and compare the
 * reported parameter and message. When several arguments are bad at once, the reported name also
 * pins down the order in which they are validated.
 */
#include "bilder/RgbaImage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bilder/AnimationFrame.h"
#include "bilder/DecodedImage.h"
#include "bilder/Rgba64Image.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using orvane::plattform::ArgumentFehler;
using orvane::plattform::BereichsFehler;
using orvane::plattform::Bytes;

namespace {

// Runs f and returns the parameter name and message of an ArgumentFehler, or an empty name with
// "kein Fehler" if f returns. BereichsFehler is caught here as well, as the width checks below
// rely on. Other exception types pass through and fail the test.
template <class F>
std::pair<std::string, std::string> Fehler(F f) {
    try {
        f();
    } catch (const ArgumentFehler& e) {
        return {e.Parameter(), e.Meldung()};
    }
    return {"", "kein Fehler"};
}

// The parentheses matter: they ask for n zero bytes, where braces would be read as a list of two
// values.
auto Puffer(std::size_t n) { return std::make_shared<const Bytes>(n, 0); }

}  // namespace

TEST(RgbaImageTest, PruefenMasseUndPufferlaenge) {
    EXPECT_EQ(RgbaImage(1, 1, Puffer(4)).Rgba().size(), 4u);
    // One pixel needs 1 * 1 * 4 = 4 bytes. Three are refused, and so are five: a longer buffer is
    // not cut down.
    EXPECT_EQ(Fehler([] { RgbaImage(1, 1, Puffer(3)); }),
              std::make_pair(std::string("rgba"), std::string("Erwartet 4 RGBA-Bytes, erhalten 3.")));
    EXPECT_EQ(Fehler([] { RgbaImage(1, 1, Puffer(5)); }).second, "Erwartet 4 RGBA-Bytes, erhalten 5.");
    // Width and buffer are both invalid, and width is reported, so the dimensions are checked
    // before the buffer.
    EXPECT_EQ(Fehler([] { RgbaImage(0, 5, nullptr); }).first, "width");
    EXPECT_THROW(RgbaImage(0, 5, nullptr), BereichsFehler);
    EXPECT_EQ(Fehler([] { RgbaImage(2, -1, Puffer(8)); }).first, "height");
    EXPECT_EQ(Fehler([] { RgbaImage(2, 2, nullptr); }).first, "rgba");
}

TEST(RgbaImageTest, Rgba64HatDenPixeldeckel) {
    EXPECT_NO_THROW(Rgba64Image(1, 1, std::make_shared<const std::vector<std::uint16_t>>(4)));
    // The cap is checked before the buffer, so a missing length does not matter at 8001 × 8000.
    const auto klein = std::make_shared<const std::vector<std::uint16_t>>(4);
    EXPECT_EQ(Fehler([&] { Rgba64Image(8001, 8000, klein); }),
              std::make_pair(std::string("width"), std::string("Zu viele Bildpunkte.")));
    try {
        Rgba64Image(8001, 8000, klein);
    } catch (const Rgba64Image::ZuVieleBildpunkte& e) {
        EXPECT_EQ(e.Wert(), "8001x8000");
    }
    // 8000 x 8000 is exactly 64000000 pixels and passes the cap, so the buffer check is what
    // fails: four values per pixel make 256000000.
    EXPECT_EQ(Fehler([&] { Rgba64Image(8000, 8000, klein); }).second, "Erwartet 256000000 Werte, erhalten 4.");
    EXPECT_EQ(Fehler([&] { Rgba64Image(1, 2, klein); }).second, "Erwartet 8 Werte, erhalten 4.");
}

TEST(RgbaImageTest, DecodedImageZaehltKomponenten) {
    const auto puffer = Puffer(16);
    EXPECT_EQ(DecodedImage(2, 2, JpegColorSpace::Cmyk, puffer).Components(), 4);
    EXPECT_EQ(Fehler([&] { DecodedImage(2, 2, JpegColorSpace::Rgb, puffer); }),
              std::make_pair(std::string("pixels"), std::string("Erwartet 12 Sample-Bytes, erhalten 16.")));
    // An unknown colour space has no component count from which to derive a length, so it is
    // reported before the buffer.
    EXPECT_EQ(Fehler([&] { DecodedImage(2, 2, static_cast<JpegColorSpace>(7), puffer); }).first, "colorSpace");
    EXPECT_EQ(Fehler([&] { DecodedImage(2, 2, JpegColorSpace::Gray, nullptr); }).first, "pixels");
}

TEST(RgbaImageTest, BildfelderVergleichenNachIdentitaet) {
    const auto a = std::make_shared<const RgbaImage>(1, 1, Puffer(4));
    const auto b = std::make_shared<const RgbaImage>(1, 1, Puffer(4));
    EXPECT_EQ((AnimationFrame{a, 10}), (AnimationFrame{a, 10}));
    // Both images hold the same single zero pixel; they differ as objects, and that alone makes
    // the frames unequal.
    EXPECT_NE((AnimationFrame{a, 10}), (AnimationFrame{b, 10}));
    std::ostringstream text;
    text << AnimationFrame{a, 10};
    EXPECT_EQ(text.str(), "AnimationFrame { Image = RgbaImage, DelayMilliseconds = 10 }");
}
