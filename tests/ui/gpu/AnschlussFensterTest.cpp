// The presentation link end to end: a frame surface uploaded and presented through the real
// Vulkan and OpenGL ES devices into an X11 window on Xvfb, read back with XGetImage, first whole,
// then after one changed rectangle.
#include <gtest/gtest.h>

#include "GlesUmgebung.h"
#include "VulkanUmgebung.h"
#include "ui/hosts/GpuAnschluss.h"

namespace orvane::ui::gpu::test {
namespace {

// What the window should show of the surface: B, G, R per pixel.
std::string Erwartet(const PixelFlaeche& flaeche) {
    std::string bytes;
    for (const std::uint32_t p : flaeche.Pixel) {
        bytes.append({static_cast<char>(p & 0xFF), static_cast<char>((p >> 8) & 0xFF), static_cast<char>((p >> 16) & 0xFF)});
    }
    return bytes;
}

TEST(AnschlussFenster, ZeigtGanzeFlaecheUndGeaenderteRechteckeImFenster) {
    VulkanBereit();
    Xvfb* xvfb = GlesBereit();
    ASSERT_NE(xvfb, nullptr) << "Xvfb startet nicht";
    for (const char* wahl : {"vulkan", "opengles"}) {
        SCOPED_TRACE(wahl);
        constexpr int B = 7;
        constexpr int H = 5;
        const auto fenster = xvfb->NeuesFenster(B, H);
        GpuAnschluss anschluss(GpuWahl::AusUmgebung(wahl), nullptr, &GpuZusammensetzer::Oeffne);
        auto flaeche = std::make_shared<PixelFlaeche>(B, H);
        for (std::size_t i = 0; i < flaeche->Pixel.size(); ++i) {
            flaeche->Pixel[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507u);
        }
        const auto holen = [&] { return GpuFenster{xvfb->Anzeige(), fenster, GpuFensterArt::X11}; };
        ASSERT_TRUE(anschluss.Zeige(holen, nullptr, 0, flaeche));
        EXPECT_EQ(xvfb->Pixel(fenster, B, H, Erwartet(*flaeche)), Erwartet(*flaeche));
        const PixelRechteck geaendert{2, 1, 3, 2};
        for (int y = 1; y < 3; ++y) {
            for (int x = 2; x < 5; ++x) flaeche->Pixel[static_cast<std::size_t>(y * B + x)] = 0xFF20C040u;
        }
        ASSERT_TRUE(anschluss.Zeige(holen, &geaendert, 1, flaeche));
        EXPECT_EQ(xvfb->Pixel(fenster, B, H, Erwartet(*flaeche)), Erwartet(*flaeche));
        anschluss.Dispose();
        xvfb->Schliesse(fenster);
    }
}

}  // namespace
}  // namespace orvane::ui::gpu::test
