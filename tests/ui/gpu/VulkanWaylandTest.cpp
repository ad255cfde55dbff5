// The window target on a Wayland surface of weston's headless compositor.
#include <gtest/gtest.h>

#include "VulkanUmgebung.h"
#include "Weston.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu::test {
namespace {

using VulkanWayland = VulkanTest;

// Uploads a pattern, presents it three times on a surface of the shared compositor and reads the
// target back.
TEST_F(VulkanWayland, ZeigtAufEinerOberflaecheDesKompositors) {
    if (!geraet_->HatWayland()) GTEST_SKIP() << "kein VK_KHR_wayland_surface";
    auto* weston = Weston::Gemeinsam();
    if (weston == nullptr) GTEST_SKIP() << "weston startet nicht";
    const auto oberflaeche = weston->NeueOberflaeche();
    auto ziel = std::static_pointer_cast<VulkanZiel>(
        geraet_->NeuesFensterziel({weston->Anzeige(), oberflaeche, GpuFensterArt::Wayland}, 64, 48));
    auto textur = geraet_->NeueTextur(64, 48, GpuFormat::Bgra);
    const auto bytes = Muster(64, 48);
    // A row of 64 BGRA texels takes 64 * 4 = 256 bytes, the row length given last.
    textur->Schreibe(0, 0, 64, 48, bytes, 256);
    for (int bild = 0; bild < 3; ++bild) {
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(*textur, {0, 0, 64, 48}, {0, 0, 64, 48}, 1);
        ziel->Zeige();
        weston->Verarbeite();
    }
    // The compositor leaves the extent to the client: the target's size.
    EXPECT_EQ(ziel->KettenAusdehnung().width, 64u);
    EXPECT_EQ(ziel->KettenAusdehnung().height, 48u);
    EXPECT_EQ(ziel->Lies(), bytes);
    textur->Dispose();
    // The target goes before its wl_surface, because a Vulkan surface must not outlive the native
    // window it was made on.
    ziel->Dispose();
    weston->GibFrei(oberflaeche);
}

TEST_F(VulkanWayland, OhneAnzeigeKeineOberflaeche) {
    try {
        // The display is 0 but the surface is not, so the missing display has to be the reason.
        // The 1 is no real pointer, so the refusal must come before anything uses it.
        geraet_->NeuesFensterziel({0, 1, GpuFensterArt::Wayland}, 4, 4);
        ADD_FAILURE() << "kein Fehler";
    } catch (const GpuException& fehler) {
        EXPECT_STREQ(fehler.what(), "Für dieses Fenster hat Vulkan hier keine Oberfläche.");
    }
}

}  // namespace
}  // namespace orvane::ui::gpu::test
