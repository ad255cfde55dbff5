// The settings page drawn by the rasteriser and by cairo from the same geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/grafik/Rasterisierer.h"
#include "CairoZeichner.h"
#include "Einstellungsseite.h"

using namespace orvane::ui;

namespace {

// Peak signal-to-noise ratio in dB over all four 8-bit channels. Every channel off by 1 gives a
// mean squared error of 1 and about 48.1 dB; identical images return 99 instead of dividing by
// zero. Needs a non-empty `a` and a `b` at least as long.
double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    double summe = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < 32; s += 8) {
            // Converted before subtracting, since an unsigned difference would wrap below zero.
            double d = static_cast<double>((a[i] >> s) & 0xFF) - static_cast<double>((b[i] >> s) & 0xFF);
            summe += d * d;
        }
    double mse = summe / (static_cast<double>(a.size()) * 4);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

TEST(RasterVergleich, EinstellungsseiteWieCairo) {
    auto liste = test::Einstellungsseite::Aufnahme();
    for (double s : {1.0, 2.0}) {
        int w = static_cast<int>(1920 * s), h = static_cast<int>(1080 * s);
        auto eigen = std::make_shared<PixelFlaeche>(w, h);
        std::vector<std::uint32_t> cairo(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
        Rasterisierer r;
        r.Zeichne(liste, eigen, eigen->Gesamt(), s);
        test::CairoZeichner::Zeichne(*liste, cairo.data(), w, h, s);
        double psnr = Psnr(eigen->Pixel, cairo);
        // 35 dB allows a root mean square error of about 4.5 steps per channel, leaving room for
        // differences in edge smoothing.
        EXPECT_GE(psnr, 35) << s;
        // Opaque whole-pixel rectangles: the sidebar items, the page background between cards.
        auto gleich = [&](int x0, int y0, int x1, int y1) {
            // Counts differing pixels in a half-open rectangle given in page units: at scale 2,
            // columns 17 to 303 become pixels 34 to 605.
            int abweichend = 0;
            for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
                for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x)
                    if (eigen->Pixel[static_cast<std::size_t>(y * w + x)] != cairo[static_cast<std::size_t>(y * w + x)])
                        ++abweichend;
            return abweichend;
        };
        EXPECT_EQ(gleich(17, 101, 303, 143), 0);
        EXPECT_EQ(gleich(0, 700, 16, 1080), 0);
        EXPECT_EQ(gleich(322, 82, 358, 1080), 0);
        EXPECT_EQ(gleich(16, 100, 304, 101), 0);  // the ring
    }
}
