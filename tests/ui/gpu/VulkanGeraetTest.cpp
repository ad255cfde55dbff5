// The device and its textures on lavapipe, with the validation layer watching.
#include <gtest/gtest.h>

#include "VulkanUmgebung.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "ui/gpu/Gpu.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/VulkanTextur.h"

namespace orvane::ui::gpu::test {
namespace {

using VulkanGeraetTest = VulkanTest;

// This opens a device of its own beside the fixture's geraet_. The second Dispose checks that
// repeating the call is harmless.
TEST_F(VulkanGeraetTest, GpuOeffnetVulkanOhneFenster) {
    auto geraet = Gpu::Oeffne(GpuSchnittstelle::Vulkan);
    ASSERT_NE(geraet, nullptr);
    // The cast shows that the factory honoured the requested interface and did not return some
    // other implementation.
    EXPECT_NE(dynamic_cast<VulkanGeraet*>(geraet.get()), nullptr);
    geraet->Dispose();
    geraet->Dispose();
}

TEST_F(VulkanGeraetTest, GroessteSeiteUndFormatPruefung) {
    // lavapipe's limit is above 16384, so the side is capped there.
    EXPECT_EQ(geraet_->GroessteSeite(), 16384);
    // EXPECT_THROW could not look inside the exception, hence the try block. 16385 is one above
    // the cap while the height 4 is valid, so only the width can be the parameter named.
    try {
        geraet_->NeueTextur(16385, 4, GpuFormat::Bgra);
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::BereichsFehler& fehler) {
        EXPECT_EQ(fehler.Parameter(), "breite");
    }
    // The size 4 x 4 is valid, so the exception has to come from the format value.
    EXPECT_THROW(geraet_->NeueTextur(4, 4, static_cast<GpuFormat>(3)), plattform::BereichsFehler);
}

TEST_F(VulkanGeraetTest, FehlenderSpeichertypNenntDieEigenschaften) {
    // A type mask of 0 admits no memory type, so the search fails whatever the properties. The
    // second call admits every type and has to fail on the properties alone, because 0x2A includes
    // the protected bit 0x20.
    EXPECT_EQ(attrappen::Meldung<GpuException>([&] { geraet_->Speichertyp(0, 0x1); }),
              "Kein Vulkan-Speicher mit Eigenschaften 0x1.");
    // lavapipe has no protected memory.
    EXPECT_EQ(attrappen::Meldung<GpuException>([&] { geraet_->Speichertyp(0xFFFFFFFF, 0x2A); }),
              "Kein Vulkan-Speicher mit Eigenschaften 0x2A.");
}

// Plane 0 holds one byte per pixel, 6 * 4 = 24. Plane 1 has half the width and height with two
// bytes per sample, 3 * 2 * 2 = 12.
TEST_F(VulkanGeraetTest, NeueNv12TexturIstGanzNull) {
    auto textur = std::static_pointer_cast<VulkanTextur>(geraet_->NeueTextur(6, 4, GpuFormat::Nv12));
    EXPECT_EQ(textur->Lies(0), std::vector<std::uint8_t>(6 * 4, 0));
    EXPECT_EQ(textur->Lies(1), std::vector<std::uint8_t>(3 * 2 * 2, 0));
    textur->Dispose();
}

TEST_F(VulkanGeraetTest, SchreibenTrifftNurDenBereich) {
    auto textur = std::static_pointer_cast<VulkanTextur>(geraet_->NeueTextur(4, 4, GpuFormat::Nv12));
    // A 2 x 2 rectangle at (2, 2), rows 3 bytes apart: luma rows, then one chroma row.
    const std::vector<std::uint8_t> daten{10, 11, 0, 12, 13, 0, 200, 201};
    // With a stride of 3, bytes 2 and 5 of the data are padding and must not reach the texture.
    // Luma lands at 2 * 4 + 2 = 10 and, one row on, at 14. The chroma row starts at 2 * 3 = 6 in
    // the data and lands at 1 * 4 + 2 = 6 in plane 1.
    textur->Schreibe(2, 2, 2, 2, daten, 3);
    std::vector<std::uint8_t> luma(16, 0);
    luma[10] = 10, luma[11] = 11, luma[14] = 12, luma[15] = 13;
    EXPECT_EQ(textur->Lies(0), luma);
    EXPECT_EQ(textur->Lies(1), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 200, 201}));
    textur->Dispose();
}

TEST_F(VulkanGeraetTest, StagingWaechstAufGenauEinenGrossenUpload) {
    auto klein = geraet_->NeueTextur(4, 4, GpuFormat::Bgra);
    klein->Schreibe(0, 0, 4, 4, std::vector<std::uint8_t>(64, 1), 16);
    EXPECT_EQ(geraet_->StagingKapazitaet(), 4u * 1024 * 1024);
    auto gross = std::static_pointer_cast<VulkanTextur>(geraet_->NeueTextur(1250, 1000, GpuFormat::Bgra));
    std::vector<std::uint8_t> bytes(5'000'000);
    // 251 does not divide the row length of 5000 bytes, so neighbouring rows differ and a shifted
    // row shows up in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
    gross->Schreibe(0, 0, 1250, 1000, bytes, 5000);
    // 1250 * 1000 * 4 = 5,000,000 bytes exceed the 4,194,304 available, and the buffer grows to
    // that exact size without rounding up.
    EXPECT_EQ(geraet_->StagingKapazitaet(), 5'000'000u);
    EXPECT_EQ(gross->Lies(0), bytes);
    gross->Dispose();
    klein->Dispose();
}

TEST_F(VulkanGeraetTest, ZweiUploadsUeberDieStagingGrenzeBleibenGetrennt) {
    // Two 3 MiB uploads in one frame: the second waits for the first instead of overwriting it.
    auto erste = std::static_pointer_cast<VulkanTextur>(geraet_->NeueTextur(1024, 768, GpuFormat::Bgra));
    auto zweite = std::static_pointer_cast<VulkanTextur>(geraet_->NeueTextur(1024, 768, GpuFormat::Bgra));
    std::vector<std::uint8_t> a(1024 * 768 * 4), b(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The two periods differ, so a picture that received the other's bytes fails its
        // comparison.
        a[i] = static_cast<std::uint8_t>(i % 253);
        b[i] = static_cast<std::uint8_t>(i % 241);
    }
    erste->Schreibe(0, 0, 1024, 768, a, 4096);
    zweite->Schreibe(0, 0, 1024, 768, b, 4096);
    // Each upload is 3,145,728 bytes and fits alone; only both together exceed the capacity. The
    // buffer must therefore be reused, not enlarged.
    EXPECT_EQ(geraet_->StagingKapazitaet(), 4u * 1024 * 1024);
    EXPECT_EQ(erste->Lies(0), a);
    EXPECT_EQ(zweite->Lies(0), b);
    erste->Dispose();
    zweite->Dispose();
}

TEST_F(VulkanGeraetTest, Die4097teTexturScheitertAmSetPool) {
    std::vector<std::shared_ptr<IGpuTextur>> texturen;
    for (int i = 0; i < 4096; ++i) texturen.push_back(geraet_->NeueTextur(2, 2, GpuFormat::Bgra));
    try {
        geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
        ADD_FAILURE() << "kein Fehler";
    } catch (const GpuException& fehler) {
        // Just the beginning is compared, which leaves the number of the VkResult open.
        EXPECT_TRUE(std::string_view(fehler.what()).starts_with("vkAllocateDescriptorSets fehlgeschlagen (VkResult "))
            << fehler.what();
    }
    // A freed set goes back to the pool.
    texturen.back()->Dispose();
    // The new texture takes the slot of the disposed one, so the final loop disposes each texture
    // still alive.
    texturen.back() = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    for (auto& textur : texturen) textur->Dispose();
}

TEST_F(VulkanGeraetTest, NachDemGeraetIstAllesEntsorgt) {
    auto textur = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    textur->Dispose();
    auto zweite = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    zweite->Dispose();
    // The device is disposed twice here and once more by TearDown, so Dispose must tolerate
    // repetition.
    geraet_->Dispose();
    geraet_->Dispose();
    EXPECT_THROW(geraet_->NeueTextur(2, 2, GpuFormat::Bgra), plattform::ObjektEntsorgt);
    // The window description names no real window. The disposed state must be noticed before those
    // handles are used.
    EXPECT_THROW(geraet_->NeuesFensterziel({0, 1, GpuFensterArt::X11}, 2, 2), plattform::ObjektEntsorgt);
    EXPECT_THROW(textur->Schreibe(0, 0, 1, 1, std::vector<std::uint8_t>(4), 4), plattform::ObjektEntsorgt);
    // Disposing a texture again must stay harmless even when its device is gone.
    textur->Dispose();
}

}  // namespace
}  // namespace orvane::ui::gpu::test
