// Both backends into X11 windows on Xvfb, read back with XGetImage: NV12 over the whole luma
// range and a half-opaque draw within 1 of the reference computed here, a present without a new
// frame after the frame's textures were rewritten or disposed, and presents into a window that
// no longer exists. The Vulkan runs are checked against the validation layer's messages.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GlesUmgebung.h"
#include "VulkanUmgebung.h"
#include "ui/gpu/GpuException.h"
#include "ui/hosts/GpuAnschluss.h"

namespace orvane::ui::gpu::test {
namespace {

enum class Backend { Vulkan, Gles };

// A device of either backend with targets on new windows of the shared Xvfb display.
class FensterTreue : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Vulkan) VulkanBereit();
        xvfb_ = GlesBereit();
        ASSERT_NE(xvfb_, nullptr) << "Xvfb startet nicht";
        meldungenVorher_ = Pruefmeldungen().size();
        if (GetParam() == Backend::Vulkan) {
            geraet_ = VulkanGeraet::Oeffne();
        } else {
            const auto fenster = NeuesFenster(8, 8);
            geraet_ = GlesGeraet::Oeffne(GpuFenster{xvfb_->Anzeige(), fenster, GpuFensterArt::X11});
        }
        ASSERT_NE(geraet_, nullptr);
    }
    void TearDown() override {
        for (auto& ziel : ziele_) ziel->Dispose();
        if (geraet_) geraet_->Dispose();
        for (auto fenster : fenster_) xvfb_->Schliesse(fenster);
        const std::string meldungen = Pruefmeldungen();
        EXPECT_EQ(meldungen.substr(std::min(meldungenVorher_, meldungen.size())), "");
    }

    std::intptr_t NeuesFenster(int breite, int hoehe) {
        fenster_.push_back(xvfb_->NeuesFenster(breite, hoehe));
        return fenster_.back();
    }
    void Schliesse(std::intptr_t fenster) {
        std::erase(fenster_, fenster);
        xvfb_->Schliesse(fenster);
    }
    // A target on a new window, and that window.
    std::pair<std::shared_ptr<IGpuZiel>, std::intptr_t> Ziel(int breite, int hoehe) {
        const auto fenster = NeuesFenster(breite, hoehe);
        ziele_.push_back(geraet_->NeuesFensterziel(GpuFenster{xvfb_->Anzeige(), fenster, GpuFensterArt::X11}, breite,
                                                   hoehe));
        return {ziele_.back(), fenster};
    }
    // The drawing image's B, G, R, A bytes.
    std::vector<std::uint8_t> Lies(IGpuZiel& ziel) {
        if (GetParam() == Backend::Vulkan) return static_cast<VulkanZiel&>(ziel).Lies();
        return static_cast<GlesZiel&>(ziel).Lies();
    }
    // The largest difference per channel between the window and `erwartet` (B, G, R per pixel,
    // exact values that a CPU surface holds rounded), read again for up to two seconds while it is
    // more than 1.
    int Abstand(std::intptr_t fenster, int breite, int hoehe, const std::vector<double>& erwartet) {
        int groesste = 0;
        std::size_t wo = 0;
        std::string bytes;
        for (int versuch = 0; versuch < 100; ++versuch) {
            bytes = xvfb_->Pixel(fenster, breite, hoehe);
            groesste = bytes.size() == erwartet.size() ? 0 : 256;
            for (std::size_t i = 0; groesste < 256 && i < bytes.size(); ++i) {
                const int ist = static_cast<unsigned char>(bytes[i]);
                const int abstand = std::abs(ist - static_cast<int>(std::lround(erwartet[i])));
                if (abstand > groesste) {
                    groesste = abstand;
                    wo = i;
                }
            }
            if (groesste <= 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (groesste > 1 && groesste < 256) {
            ADD_FAILURE() << "Pixel " << wo / 3 << " Kanal " << wo % 3 << ": "
                          << static_cast<int>(static_cast<unsigned char>(bytes[wo])) << " statt " << erwartet[wo];
        }
        return groesste;
    }

    Xvfb* xvfb_ = nullptr;
    std::shared_ptr<IGpuGeraet> geraet_;

private:
    std::vector<std::intptr_t> fenster_;
    std::vector<std::shared_ptr<IGpuZiel>> ziele_;
    std::size_t meldungenVorher_ = 0;
};

std::string Bgr(const std::vector<std::uint8_t>& bgra) {
    std::string bytes;
    for (std::size_t i = 0; i < bgra.size(); i += 4) bytes.append(reinterpret_cast<const char*>(&bgra[i]), 3);
    return bytes;
}

GpuRechteck Ganz(int breite, int hoehe) { return {0, 0, static_cast<float>(breite), static_cast<float>(hoehe)}; }

TEST_P(FensterTreue, Nv12UeberDenGanzenLumabereichUndHalbeDeckkraft) {
    constexpr int B = 64;
    constexpr int H = 48;
    // Luma 16 … 255 over the patch, chroma over its whole range in the other direction.
    std::vector<std::uint8_t> nv12(B * H + B * H / 2);
    for (int i = 0; i < B * H; ++i) nv12[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(16 + i * 239 / (B * H - 1));
    for (int i = 0; i < B * H / 4; ++i) {
        nv12[static_cast<std::size_t>(B * H + 2 * i)] = static_cast<std::uint8_t>(255 - i * 255 / (B * H / 4 - 1));
        nv12[static_cast<std::size_t>(B * H + 2 * i + 1)] = static_cast<std::uint8_t>(i * 255 / (B * H / 4 - 1));
    }
    std::vector<double> erwartet;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < B; ++x) {
            const double l = 298.0 * (nv12[static_cast<std::size_t>(y * B + x)] - 16);
            const auto c = static_cast<std::size_t>(B * H + (y / 2) * B + (x / 2) * 2);
            const double u = nv12[c] - 128.0;
            const double v = nv12[c + 1] - 128.0;
            for (const double wert : {l + 541 * u, l - 55 * u - 136 * v, l + 459 * v}) {
                erwartet.push_back(std::clamp(wert / 65280.0, 0.0, 1.0) * 255.0);
            }
        }
    }
    auto [ziel, fenster] = Ziel(B, H);
    auto bild = geraet_->NeueTextur(B, H, GpuFormat::Nv12);
    bild->Schreibe(0, 0, B, H, nv12, B);
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*bild, Ganz(B, H), Ganz(B, H), 1);
    ziel->Zeige();
    EXPECT_LE(Abstand(fenster, B, H, erwartet), 1);

    // Half of a picture with translucent pixels over an opaque one: source-over of premultiplied
    // colours, as the CPU surface blends.
    auto unten = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    const auto grund = Muster(B, H);
    unten->Schreibe(0, 0, B, H, grund, B * 4);
    auto oben = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    std::vector<std::uint8_t> auflage(B * H * 4);
    for (int i = 0; i < B * H; ++i) {
        const int a = (i * 37) % 256;
        for (int k = 0; k < 3; ++k) auflage[static_cast<std::size_t>(i * 4 + k)] = static_cast<std::uint8_t>((i * (k + 3)) % (a + 1));
        auflage[static_cast<std::size_t>(i * 4 + 3)] = static_cast<std::uint8_t>(a);
    }
    oben->Schreibe(0, 0, B, H, auflage, B * 4);
    erwartet.clear();
    for (int i = 0; i < B * H; ++i) {
        const double a = auflage[static_cast<std::size_t>(i * 4 + 3)] / 255.0 * 0.5;
        for (int k = 0; k < 3; ++k) {
            erwartet.push_back(auflage[static_cast<std::size_t>(i * 4 + k)] * 0.5 +
                               grund[static_cast<std::size_t>(i * 4 + k)] * (1 - a));
        }
    }
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*unten, Ganz(B, H), Ganz(B, H), 1);
    ziel->Zeichne(*oben, Ganz(B, H), Ganz(B, H), 0.5f);
    ziel->Zeige();
    EXPECT_LE(Abstand(fenster, B, H, erwartet), 1);
    bild->Dispose();
    unten->Dispose();
    oben->Dispose();
}

// A frame that went straight into the window, then its textures change before Zeige presents
// again without a new frame: the window shows the frame as it was drawn, on every swapchain image.
TEST_P(FensterTreue, ErneutesZeigenZeigtDasLetzteBild) {
    constexpr int B = 6;
    constexpr int H = 4;
    struct Fall {
        const char* Name;
        bool Auflage;    // a second, blended draw of a small texture
        bool Entsorgen;  // the texture goes away, else it is rewritten
        bool Klein;      // the change concerns the small texture
    } const faelle[] = {{"Bild neu geschrieben", false, false, false},
                        {"Bild entsorgt", false, true, false},
                        {"Auflage neu geschrieben", true, false, true},
                        {"Bild unter Auflage entsorgt", true, true, false}};
    auto [ziel, fenster] = Ziel(B, H);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        auto bild = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
        const auto muster = Muster(B, H);
        bild->Schreibe(0, 0, B, H, muster, B * 4);
        auto auflage = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
        const std::vector<std::uint8_t> paar{0, 0, 0, 0, 10, 20, 200, 255, 60, 70, 80, 255, 0, 0, 0, 0};
        auflage->Schreibe(0, 0, 2, 2, paar, 8);
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(*bild, Ganz(B, H), Ganz(B, H), 1);
        auto erwartet = muster;
        if (fall.Auflage) {
            ziel->Zeichne(*auflage, {0, 0, 2, 2}, {3, 1, 2, 2}, 1);
            std::copy(paar.begin() + 4, paar.begin() + 8, erwartet.begin() + (B + 4) * 4);
            std::copy(paar.begin() + 8, paar.begin() + 12, erwartet.begin() + (2 * B + 3) * 4);
        }
        ziel->Zeige();
        ASSERT_EQ(xvfb_->Pixel(fenster, B, H, Bgr(erwartet)), Bgr(erwartet));

        auto& betroffen = fall.Klein ? *auflage : *bild;
        if (fall.Entsorgen) {
            betroffen.Dispose();
        } else {
            const std::vector<std::uint8_t> weiss(static_cast<std::size_t>(betroffen.Breite() * betroffen.Hoehe() * 4), 255);
            betroffen.Schreibe(0, 0, betroffen.Breite(), 1, weiss, betroffen.Breite() * 4);
            betroffen.Schreibe(1, 0, 1, betroffen.Hoehe(), weiss, 4);
        }
        for (int mal = 0; mal < 3; ++mal) {
            ziel->Zeige();
            EXPECT_EQ(xvfb_->Pixel(fenster, B, H, Bgr(erwartet)), Bgr(erwartet)) << "Zeige " << mal;
        }
        EXPECT_EQ(Lies(*ziel), erwartet);
        bild->Dispose();
        auflage->Dispose();
    }
}

TEST_P(FensterTreue, ZeigenInEinZerstoertesFensterGelingtNicht) {
    auto bild = geraet_->NeueTextur(4, 4, GpuFormat::Bgra);
    const auto muster = Muster(4, 4);
    bild->Schreibe(0, 0, 4, 4, muster, 16);
    auto [ziel, fenster] = Ziel(4, 4);
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*bild, Ganz(4, 4), Ganz(4, 4), 1);
    ziel->Zeige();
    Schliesse(fenster);
    bool gescheitert = false;
    for (int mal = 0; mal < 3 && !gescheitert; ++mal) {
        try {
            ziel->Beginne({0, 0, 0, 0});
            ziel->Zeichne(*bild, Ganz(4, 4), Ganz(4, 4), 1);
            ziel->Zeige();
        } catch (const GpuException& fehler) {
            gescheitert = true;
            if (GetParam() == Backend::Gles) {
                EXPECT_STREQ(fehler.what(), "eglSwapBuffers fehlgeschlagen (0x300B).");
            }
        }
    }
    EXPECT_TRUE(gescheitert);
    bild->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Backends, FensterTreue, ::testing::Values(Backend::Vulkan, Backend::Gles),
                         [](const auto& info) { return info.param == Backend::Vulkan ? "Vulkan" : "OpenGLES"; });

// Through the presentation link: a present into a destroyed window reports failure and the window
// blits from then on.
TEST(AnschlussZerstoertesFenster, MeldetKeinGelingen) {
    VulkanBereit();
    Xvfb* xvfb = GlesBereit();
    ASSERT_NE(xvfb, nullptr) << "Xvfb startet nicht";
    const auto meldungenVorher = Pruefmeldungen().size();
    for (const char* wahl : {"vulkan", "opengles"}) {
        SCOPED_TRACE(wahl);
        const auto fenster = xvfb->NeuesFenster(5, 3);
        GpuAnschluss anschluss(GpuWahl::AusUmgebung(wahl), nullptr, &GpuZusammensetzer::Oeffne);
        auto flaeche = std::make_shared<PixelFlaeche>(5, 3);
        std::fill(flaeche->Pixel.begin(), flaeche->Pixel.end(), 0xFF336699u);
        const auto holen = [&] { return GpuFenster{xvfb->Anzeige(), fenster, GpuFensterArt::X11}; };
        ASSERT_TRUE(anschluss.Zeige(holen, nullptr, 0, flaeche));
        xvfb->Schliesse(fenster);
        const PixelRechteck r{0, 0, 5, 3};
        EXPECT_FALSE(anschluss.Zeige(holen, &r, 1, flaeche));
        EXPECT_FALSE(anschluss.ZeigeNeu(flaeche));
        anschluss.Dispose();
    }
    const std::string meldungen = Pruefmeldungen();
    EXPECT_EQ(meldungen.substr(std::min(meldungenVorher, meldungen.size())), "");
}

}  // namespace
}  // namespace orvane::ui::gpu::test
