// The loader without a usable Vulkan library: no device, nothing thrown.
#include <gtest/gtest.h>

#include "plattform/Bibliothek.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VkLader.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"

namespace orvane::ui::gpu {
namespace {

TEST(VkLader, OhneBrauchbareBibliothekKeinGeraet) {
    // Missing, a shared object without vkGetInstanceProcAddr, a file that is no shared object.
    for (const char* name : {"libnicht-da-orvane.so.1", "libz.so.1", "libc.so", "d3d11.dll"}) {
        SCOPED_TRACE(name);
        VkLader lader({name});
        EXPECT_FALSE(lader.Lade());
        // The second call shows that a failed attempt leaves nothing behind that would make a
        // later one report success.
        EXPECT_FALSE(lader.Lade());
        EXPECT_EQ(VulkanGeraet::Oeffne(lader), nullptr);
    }
}

TEST(VkLader, OhneGlobaleEinspruengeWirdJedesMalNeuGeladen) {
    VkLader lader({"liborvane-halber-lader.so.1"});
    ASSERT_FALSE(lader.Lade());
    auto bibliothek = plattform::Bibliothek::Lade("liborvane-halber-lader.so.1");
    // The counter is read through the test's own handle to the same library. bibliothek must
    // outlive each call through fragen, which points into it.
    auto fragen = reinterpret_cast<int (*)()>(bibliothek.Einsprung("orvane_halber_lader_fragen"));
    const int nachDemErsten = fragen();
    EXPECT_GE(nachDemErsten, 1);
    EXPECT_FALSE(lader.Lade());
    // A higher count proves that the second Lade queried the library again instead of repeating a
    // remembered failure.
    EXPECT_GT(fragen(), nachDemErsten);
    EXPECT_EQ(VulkanGeraet::Oeffne(lader), nullptr);
}

TEST(VkLader, NimmtDenErstenKandidatenMitEinsprung) {
    // The first candidate opens but lacks the entry point, so a success can only come from the
    // second.
    VkLader lader({"libz.so.1", "vulkan-1.dll"});
    if (!lader.Lade()) GTEST_SKIP() << "keine Vulkan-Bibliothek";
    EXPECT_NE(lader.vkCreateInstance, nullptr);
    EXPECT_NE(lader.vkEnumerateInstanceExtensionProperties, nullptr);
    const auto einstieg = lader.vkGetInstanceProcAddr;
    EXPECT_TRUE(lader.Lade());
    // Loading again after a success keeps the entry point already found.
    EXPECT_EQ(lader.vkGetInstanceProcAddr, einstieg);
}

TEST(Vk, PruefeNenntDenAufrufUndDasErgebnis) {
    // VK_INCOMPLETE is a positive code, not an error, so it is handed back to the caller. Negative
    // codes such as -4 throw.
    EXPECT_EQ(Vk::Pruefe(VK_INCOMPLETE, "vkEnumeratePhysicalDevices"), VK_INCOMPLETE);
    try {
        Vk::Pruefe(VK_ERROR_DEVICE_LOST, "vkQueueSubmit");
        ADD_FAILURE() << "kein Fehler";
    } catch (const GpuException& fehler) {
        EXPECT_STREQ(fehler.what(), "vkQueueSubmit fehlgeschlagen (VkResult -4).");
    }
}

}  // namespace
}  // namespace orvane::ui::gpu
