// The decoded HEVC picture's conversion to 8- and 16-bit RGBA.
#include <gtest/gtest.h>

#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcReconstruction.h"

using orvane::bilder::hevc::HevcPictureDecoder;
using orvane::bilder::hevc::HevcReconstruction;
using Picture = HevcPictureDecoder::Picture;

namespace {

// Narrows the int values to the sample type of the decoder. The result is shared and const, so one
// plane may serve as both Cb and Cr.
HevcPictureDecoder::Ebene Ebene(const std::vector<std::int32_t>& werte) {
    return std::make_shared<const HevcPictureDecoder::Samples>(werte.begin(), werte.end());
}

// A picture whose luma is y everywhere and whose chroma sample at index i is (100 + i, 200 - i).
Picture Bild(int w, int h, int cw, int ch, int y, int tiefe = 8) {
    Picture p{.Luma = Ebene(std::vector<std::int32_t>(static_cast<std::size_t>(w * h), y)), .Cb = nullptr, .Cr = nullptr,
              .Width = w, .Height = h, .ChromaWidth = cw, .ChromaHeight = ch, .BitDepth = tiefe};
    // A chroma width of 0 makes a monochrome picture whose Cb and Cr stay null, so the conversion
    // must not touch them.
    if (cw > 0) {
        std::vector<std::int32_t> cb, cr;
        for (int i = 0; i < cw * ch; ++i) {
            cb.push_back(100 + i);
            cr.push_back(200 - i);
        }
        p.Cb = Ebene(cb);
        p.Cr = Ebene(cr);
    }
    return p;
}

// Reads one pixel from the row-major RGBA data, four entries each, and checks on every call that
// it is opaque.
std::array<std::uint8_t, 3> Rgb(const orvane::bilder::RgbaImage& bild, int x, int y) {
    const auto i = static_cast<std::size_t>((y * bild.Width() + x) * 4);
    EXPECT_EQ(bild.Rgba()[i + 3], 255);
    return {bild.Rgba()[i], bild.Rgba()[i + 1], bild.Rgba()[i + 2]};
}

}  // namespace

TEST(HevcPictureOutputTest, FixedPointMatrixAndClamps) {
    struct Fall {
        int y, cb, cr;
        std::array<std::uint8_t, 3> rgb;
    };
    // In the third row red is 255 - 1.402 * 128 = 75.54 but 75 is expected, so a floating-point
    // matrix with rounding would not be a drop-in replacement.
    const Fall faelle[] = {
        {128, 128, 128, {128, 128, 128}},
        {0, 128, 255, {178, 0, 0}},
        {255, 0, 0, {75, 255, 28}},  // the clamps at both ends
        {0, 255, 0, {0, 48, 225}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.y << "," << f.cb << "," << f.cr);
        EXPECT_EQ(HevcReconstruction::YuvToRgb(f.y, f.cb, f.cr), f.rgb);
    }
}

TEST(HevcPictureOutputTest, TenBitSamplesReduceAndScale) {
    struct Fall {
        int luma, acht, sechzehn;
    };
    // Eight bits come from (luma + 2) >> 2: 2 gives 1, and 1023 would give 256 without the clamp.
    // Sixteen bits scale the original value by 65535 / 1023, so 512 gives 32800, not 128 * 257 =
    // 32896.
    for (const Fall f : {Fall{512, 128, 32800}, Fall{1023, 255, 65535}, Fall{0, 0, 0}, Fall{2, 1, 128}}) {
        SCOPED_TRACE(f.luma);
        EXPECT_EQ(Picture::Auf8(f.luma, 10), f.acht);
        const Picture grau = Bild(3, 2, 0, 0, f.luma, 10);
        EXPECT_EQ(Rgb(grau.ToRgba(), 2, 1), (std::array<std::uint8_t, 3>{std::uint8_t(f.acht), std::uint8_t(f.acht),
                                                                          std::uint8_t(f.acht)}));
        const auto b64 = grau.ToRgba64();
        // Pixel (2, 1) of a picture three wide starts at (1 * 3 + 2) * 4 = 20; its alpha is at 23.
        EXPECT_EQ(b64.Rgba()[20], f.sechzehn);
        EXPECT_EQ(b64.Rgba()[23], 65535);
    }
    EXPECT_EQ(Picture::Auf8(200, 8), 200);
    // Neutral 10-bit chroma keeps the grey; it is centred at 512, not 128.
    Picture p = Bild(2, 2, 1, 1, 512, 10);
    p.Cb = p.Cr = Ebene({512});
    EXPECT_EQ(p.ToRgba64().Rgba()[0], 32800);
    EXPECT_EQ(Rgb(p.ToRgba(), 1, 1), (std::array<std::uint8_t, 3>{128, 128, 128}));
}

TEST(HevcPictureOutputTest, ChromaIsSharedByNearestUpperLeftSample) {
    struct Fall {
        int w, h, cw, ch;
        int x, y, cx, cy;
    };
    // A row gives picture size, chroma size, the pixel and the chroma sample it must use. In the
    // last one 6 / 2 = 3 lies outside a chroma row of three samples and is held at 2.
    const Fall faelle[] = {
        {4, 4, 2, 2, 2, 2, 1, 1}, {4, 4, 2, 2, 3, 2, 1, 1}, {4, 4, 2, 2, 2, 3, 1, 1}, {4, 4, 2, 2, 3, 3, 1, 1},
        {4, 4, 2, 4, 2, 2, 1, 2}, {4, 4, 2, 4, 3, 2, 1, 2},  // 4:2:2
        {4, 4, 4, 4, 3, 2, 3, 2},                            // 4:4:4
        {7, 3, 3, 2, 6, 2, 2, 1},                            // odd width and height clamp to the last sample
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h << " (" << f.x << "," << f.y << ")");
        const Picture p = Bild(f.w, f.h, f.cw, f.ch, 90);
        // Bild gives every chroma index its own values, so a wrong neighbour changes the colour.
        // For 4:2:2, sample (1, 2) is index 5 with Cb 105 and Cr 195.
        const int i = f.cy * f.cw + f.cx;
        EXPECT_EQ(Rgb(p.ToRgba(), f.x, f.y), HevcReconstruction::YuvToRgb(90, 100 + i, 200 - i));
        const auto b64 = p.ToRgba64();
        const auto k = static_cast<std::size_t>((f.y * f.w + f.x) * 4);
        // Rounding comes after scaling by 257. Index 5 gives 90 + 1.402 * 67 = 183.934 and so
        // 47271, whereas widening the 8-bit result 184 would give 47288.
        EXPECT_EQ(b64.Rgba()[k], static_cast<std::uint16_t>(std::lround((90 + 1.402 * (200 - i - 128)) * 257)));
    }
}

TEST(HevcPictureOutputTest, MonochromeIsGreyAndOpaque) {
    const Picture p = Bild(2, 1, 0, 0, 77);
    EXPECT_EQ(Rgb(p.ToRgba(), 1, 0), (std::array<std::uint8_t, 3>{77, 77, 77}));
    const auto b64 = p.ToRgba64();
    // 77 * 257 = 19789, which maps 255 exactly to 65535.
    EXPECT_EQ(b64.Rgba(), (std::vector<std::uint16_t>{19789, 19789, 19789, 65535, 19789, 19789, 19789, 65535}));
}
