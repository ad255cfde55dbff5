// Drawing on the real device: textures uploaded, drawn into a window target's image and read back.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "VulkanUmgebung.h"
#include "ui/gpu/vulkan/VulkanTextur.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu::test {
namespace {

class VulkanZeichnen : public VulkanTest {
protected:
    void SetUp() override {
        VulkanTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        xvfb_ = Xvfb::Gemeinsam();
        ASSERT_NE(xvfb_, nullptr);
    }

    std::shared_ptr<VulkanZiel> Ziel(int breite, int hoehe) {
        const auto fenster = xvfb_->NeuesFenster(breite, hoehe);
        return std::static_pointer_cast<VulkanZiel>(
            geraet_->NeuesFensterziel(GpuFenster{xvfb_->Anzeige(), fenster, GpuFensterArt::X11}, breite, hoehe));
    }

    Xvfb* xvfb_ = nullptr;
};

std::vector<std::uint8_t> Muster(int breite, int hoehe) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(breite * hoehe * 4));
    for (int i = 0; i < breite * hoehe; ++i) {
        bytes[i * 4 + 0] = static_cast<std::uint8_t>(i * 7);
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(i * 13);
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(i * 29);
        bytes[i * 4 + 3] = 255;
    }
    return bytes;
}

TEST_F(VulkanZeichnen, HochgeladeneTexturKommtUnveraendertZurueck) {
    auto ziel = Ziel(8, 6);
    auto textur = geraet_->NeueTextur(8, 6, GpuFormat::Bgra);
    const auto bytes = Muster(8, 6);
    textur->Schreibe(0, 0, 8, 6, bytes, 32);
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*textur, {0, 0, 8, 6}, {0, 0, 8, 6}, 1);
    EXPECT_EQ(ziel->Lies(), bytes);
    textur->Dispose();
    ziel->Dispose();
}

}  // namespace
}  // namespace orvane::ui::gpu::test
