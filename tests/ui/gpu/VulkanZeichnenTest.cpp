// Drawing on the real device: textures uploaded, drawn into a window target's image and read back.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TransparenterAnfang.h"
#include "VulkanUmgebung.h"
#include "plattform/Fehler.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/VulkanTextur.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu::test {
namespace {

// Adds a helper for a single draw. Its target is cleared to transparent first, so the pixel it
// returns, in B, G, R, A order, holds the texture scaled by the opacity and nothing else.
class VulkanZeichnen : public VulkanFensterTest {
protected:
    // Draws a texture of one texel value over a 2 x 2 target and gives the target's first pixel.
    std::vector<int> EinTexel(GpuFormat format, std::vector<std::uint8_t> daten, int zeilenlaenge, float deckkraft) {
        auto ziel = Ziel(2, 2);
        auto textur = geraet_->NeueTextur(2, 2, format);
        // The row length counts bytes: 8 for two BGRA texels, 2 for NV12, where a luma row is two
        // bytes and the chroma row is one pair of bytes.
        textur->Schreibe(0, 0, 2, 2, daten, zeilenlaenge);
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(*textur, {0, 0, 2, 2}, {0, 0, 2, 2}, deckkraft);
        const auto bytes = ziel->Lies();
        textur->Dispose();
        ziel->Dispose();
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

// Allows each channel to be off by 1, because rounding to 8 bits may go either way: 76.5 is met by
// 76 and by 77. The size check returns early, so the loop cannot index past the end of soll.
void ErwarteNahe(const std::vector<int>& ist, const std::vector<double>& soll) {
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t k = 0; k < ist.size(); ++k) EXPECT_NEAR(ist[k], soll[k], 1.0) << "Kanal " << k;
}

TEST_F(VulkanZeichnen, HochgeladeneTexturKommtUnveraendertZurueck) {
    auto ziel = Ziel(8, 6);
    auto textur = geraet_->NeueTextur(8, 6, GpuFormat::Bgra);
    const auto bytes = Muster(8, 6);
    textur->Schreibe(0, 0, 8, 6, bytes, 32);
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*textur, {0, 0, 8, 6}, {0, 0, 8, 6}, 1);
    // Source and target rectangle have the same size and the opacity is 1, so neither filtering
    // nor blending may change a byte.
    EXPECT_EQ(ziel->Lies(), bytes);
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanZeichnen, TeilrechteckLandetObenRechtsUeberDerLoeschfarbe) {
    auto ziel = Ziel(4, 4);
    auto textur = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    const std::vector<std::uint8_t> rot{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    textur->Schreibe(0, 0, 2, 2, rot, 8);
    // The clear colour is given as R, G, B, A, so this is opaque blue and reads back as the bytes
    // 255, 0, 0, 255.
    ziel->Beginne({0, 0, 1, 1});
    // Rectangles are x, y, width, height with y pointing down: this one covers x 2 to 3 and y 0 to
    // 1, the field that rotesFeld describes below.
    ziel->Zeichne(*textur, {0, 0, 2, 2}, {2, 0, 2, 2}, 1);
    // Nothing is drawn for an opacity of 0 or an empty rectangle.
    ziel->Zeichne(*textur, {0, 0, 2, 2}, {0, 2, 2, 2}, 0);
    ziel->Zeichne(*textur, {0, 0, 2, 2}, {0, 2, 0, 2}, 1);
    const auto bytes = ziel->Lies();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool rotesFeld = x >= 2 && y < 2;
            const std::vector<int> soll = rotesFeld ? std::vector{0, 0, 255, 255} : std::vector{255, 0, 0, 255};
            // Rows of 4 pixels at 4 bytes each: pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
            const std::size_t i = static_cast<std::size_t>((y * 4 + x) * 4);
            EXPECT_EQ((std::vector<int>{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]}), soll) << x << "," << y;
        }
    }
    textur->Dispose();
    ziel->Dispose();
}

TEST_F(VulkanZeichnen, TransparenterAnfangGiltBisZumErstenDeckendenZeichnen) {
    auto ziel = Ziel(2, 1);
    PruefeTransparentenAnfang(*geraet_, *ziel);
    ziel->Dispose();
}

TEST_F(VulkanZeichnen, DeckkraftMultipliziertVormultiplizierteFarben) {
    // (0.2, 0.4, 0.6, 0.8) as B, G, R, A bytes at half opacity: (0.1, 0.2, 0.3, 0.4).
    const std::vector<std::uint8_t> texel{153, 102, 51, 204};
    std::vector<std::uint8_t> daten;
    // Four equal texels fill the texture, so sampling between neighbours cannot alter the colour.
    for (int i = 0; i < 4; ++i) daten.insert(daten.end(), texel.begin(), texel.end());
    // Opacity scales the colour channels as well as alpha: blue goes from 153 to 76.5 and alpha
    // from 204 to 102. If alpha alone were scaled, blue would stay at 153.
    ErwarteNahe(EinTexel(GpuFormat::Bgra, daten, 8, 0.5f), {0.3 * 255, 0.2 * 255, 0.1 * 255, 0.4 * 255});
}

TEST_F(VulkanZeichnen, Nv12WirdNachBt709Umgerechnet) {
    // The cases cover both ends of limited-range luma with neutral chroma, a mixed colour, two
    // colours with channels outside 0 to 1, and one draw at half opacity.
    struct Fall {
        int Y, Cb, Cr;
        float Deckkraft;
    } const faelle[] = {{235, 128, 128, 1}, {16, 128, 128, 1}, {100, 90, 200, 1},
                        {255, 255, 0, 1},   {16, 0, 255, 1},    {180, 60, 150, 0.5f}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Y) + " " + std::to_string(fall.Cb) + " " + std::to_string(fall.Cr));
        // 2 x 2 luma, then one chroma row of one Cb, Cr pair.
        const auto y = static_cast<std::uint8_t>(fall.Y);
        const std::vector<std::uint8_t> daten{y, y, y, y, static_cast<std::uint8_t>(fall.Cb),
                                              static_cast<std::uint8_t>(fall.Cr)};
        // The factors are scaled by 256, so dividing by 65280 = 256 * 255 gives a channel from 0
        // to 1. For Y 100, Cb 90, Cr 200, l is 298 * 84 = 25032 and u is -38; blue is 25032 -
        // 20558 = 4474, or about 17.5 of 255.
        const double l = 298.0 * (fall.Y - 16);
        const double u = fall.Cb - 128.0;
        const double v = fall.Cr - 128.0;
        // Clamping comes before the opacity. Y 255 with Cb 255 gives blue 139929 / 65280 = 2.14,
        // which counts as 1; scaled first, an overshoot would survive a low opacity.
        auto kanal = [&](double wert) { return std::clamp(wert / 65280.0, 0.0, 1.0) * 255.0 * fall.Deckkraft; };
        ErwarteNahe(EinTexel(GpuFormat::Nv12, daten, 2, fall.Deckkraft),
                    {kanal(l + 541 * u), kanal(l - 55 * u - 136 * v), kanal(l + 459 * v), 255.0 * fall.Deckkraft});
    }
    // Limited-range white is 298 * 219 / 65280 = 0.99972 per channel, which the 8-bit target holds as 255.
    EXPECT_NEAR(298.0 * 219 / 65280, 0.99972, 1e-5);
}

TEST_F(VulkanZeichnen, FremdeTexturWirdAbgewiesen) {
    // Size and format would suit a valid draw, so the foreign type is the one thing left to
    // refuse.
    class Fremde : public IGpuTextur {
    public:
        int Breite() const override { return 2; }
        int Hoehe() const override { return 2; }
        GpuFormat Format() const override { return GpuFormat::Bgra; }
        void Schreibe(int, int, int, int, std::span<const std::uint8_t>, int) override {}
        void Dispose() override {}
    } fremde;
    auto ziel = Ziel(2, 2);
    try {
        // There is no Beginne before this call, so the check of the texture must not depend on a
        // frame being open.
        ziel->Zeichne(fremde, {0, 0, 2, 2}, {0, 0, 2, 2}, 1);
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::ArgumentFehler& fehler) {
        EXPECT_STREQ(fehler.what(), "Die Textur gehört nicht zu einem Vulkan-Gerät.");
        EXPECT_EQ(fehler.Parameter(), "textur");
    }
    ziel->Dispose();
}

TEST_F(VulkanZeichnen, FensterOhneOberflaecheWerdenAbgewiesen) {
    const auto anzeige = xvfb_->Anzeige();
    const auto fenster = xvfb_->NeuesFenster(4, 4);
    // Apart from the first case, window and size are usable and the fault lies in the display or
    // the kind, so the refusal has to come from choosing a surface.
    struct Fall {
        GpuFenster Fenster;
        int Breite;
        const char* Meldung;
    } const faelle[] = {
        // No window is refused before the size is looked at.
        {{anzeige, 0, GpuFensterArt::X11}, 0, "Vulkan braucht ein Fenster."},
        {{0, fenster, GpuFensterArt::X11}, 4, "Für dieses Fenster hat Vulkan hier keine Oberfläche."},
        {{anzeige, fenster, GpuFensterArt::MetalSchicht}, 4, "Für dieses Fenster hat Vulkan hier keine Oberfläche."},
        {{0, fenster, GpuFensterArt::Win32}, 4, "Für dieses Fenster hat Vulkan hier keine Oberfläche."},
        {{0, fenster, GpuFensterArt::Automatisch}, 4, "Für dieses Fenster hat Vulkan hier keine Oberfläche."},
        {{0, fenster, GpuFensterArt::Android}, 4, "Für dieses Fenster hat Vulkan hier keine Oberfläche."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(plattform::Gedruckt(fall.Fenster));
        try {
            geraet_->NeuesFensterziel(fall.Fenster, fall.Breite, 4);
            ADD_FAILURE() << "kein Fehler";
        } catch (const GpuException& fehler) {
            EXPECT_STREQ(fehler.what(), fall.Meldung);
        }
    }
    // A complete X11 window with a width of 0 is a range error and not a GpuException, unlike the
    // cases above.
    EXPECT_THROW(geraet_->NeuesFensterziel({anzeige, fenster, GpuFensterArt::X11}, 0, 4), plattform::BereichsFehler);
    xvfb_->Schliesse(fenster);
}

}  // namespace
}  // namespace orvane::ui::gpu::test
