// The choice of the physical device and of the swapchain's settings, against scripted entry
// points that describe devices and surfaces the machine does not have.
#include <gtest/gtest.h>

#include "ui/gpu/vulkan/VulkanGeraet.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu {
namespace {

struct Geraetebild {
    VkPhysicalDeviceType Art;
    bool Grafik;
    // The default lets cases that are not about the size limit leave it out.
    std::uint32_t Seite = 8192;
};

// Vulkan entry points are plain function pointers without a context argument, so the script they
// read has to be static. It persists between tests; each one sets the parts it depends on before
// calling.
struct Drehbuch {
    static inline std::vector<Geraetebild> Geraete;
    static inline VkSurfaceCapabilitiesKHR Faehig{};
    static inline std::vector<VkSurfaceFormatKHR> Formate;
};

// Handles are the index plus one, because index 0 would otherwise equal VK_NULL_HANDLE. Handle 1
// is device 0.
std::size_t Index(VkPhysicalDevice geraet) { return reinterpret_cast<std::uintptr_t>(geraet) - 1; }

VKAPI_ATTR VkResult VKAPI_CALL Zaehle(VkInstance, std::uint32_t* anzahl, VkPhysicalDevice* geraete) {
    const auto alle = static_cast<std::uint32_t>(Drehbuch::Geraete.size());
    // Vulkan's two-step query: without an array the call reports just the count.
    if (geraete == nullptr) {
        *anzahl = alle;
        return VK_SUCCESS;
    }
    const std::uint32_t n = std::min(*anzahl, alle);
    for (std::uint32_t i = 0; i < n; ++i) geraete[i] = reinterpret_cast<VkPhysicalDevice>(std::uintptr_t{i} + 1);
    *anzahl = n;
    // With 17 devices and room for 16, the caller gets the first 16 and VK_INCOMPLETE, which is
    // not an error.
    return n < alle ? VK_INCOMPLETE : VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL Eigenschaften(VkPhysicalDevice geraet, VkPhysicalDeviceProperties* eigenschaften) {
    *eigenschaften = {};
    eigenschaften->deviceType = Drehbuch::Geraete[Index(geraet)].Art;
    eigenschaften->limits.maxImageDimension2D = Drehbuch::Geraete[Index(geraet)].Seite;
}

// Family 0 copies only; family 1 draws when the device can.
VKAPI_ATTR void VKAPI_CALL Familien(VkPhysicalDevice geraet, std::uint32_t* anzahl, VkQueueFamilyProperties* familien) {
    if (familien == nullptr) {
        *anzahl = 2;
        return;
    }
    // Both entries are written without looking at the incoming count, so the caller must provide
    // room for two.
    familien[0] = {};
    familien[0].queueFlags = VK_QUEUE_TRANSFER_BIT;
    familien[1] = {};
    // A device without graphics still offers compute, so it has to be rejected for the missing
    // graphics bit and not for a lack of queues.
    familien[1].queueFlags = Drehbuch::Geraete[Index(geraet)].Grafik ? VK_QUEUE_GRAPHICS_BIT : VK_QUEUE_COMPUTE_BIT;
    *anzahl = 2;
}

VKAPI_ATTR VkResult VKAPI_CALL Faehigkeiten(VkPhysicalDevice, VkSurfaceKHR, VkSurfaceCapabilitiesKHR* faehig) {
    *faehig = Drehbuch::Faehig;
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL Formate(VkPhysicalDevice, VkSurfaceKHR, std::uint32_t* anzahl,
                                       VkSurfaceFormatKHR* formate) {
    // The copy comes before the count is overwritten, since the incoming value is the room in the
    // caller's array.
    if (formate != nullptr) {
        std::copy_n(Drehbuch::Formate.begin(), std::min<std::size_t>(*anzahl, Drehbuch::Formate.size()), formate);
    }
    *anzahl = static_cast<std::uint32_t>(Drehbuch::Formate.size());
    return VK_SUCCESS;
}

// The selections under test have to manage with these five entries. Their handles may be null, as
// the enumeration and surface functions ignore the instance, device and surface passed in.
VkFunktionen Gescriptet() {
    VkFunktionen f;
    f.vkEnumeratePhysicalDevices = Zaehle;
    f.vkGetPhysicalDeviceProperties = Eigenschaften;
    f.vkGetPhysicalDeviceQueueFamilyProperties = Familien;
    f.vkGetPhysicalDeviceSurfaceCapabilitiesKHR = Faehigkeiten;
    f.vkGetPhysicalDeviceSurfaceFormatsKHR = Formate;
    return f;
}

constexpr auto Diskret = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
constexpr auto Integriert = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
constexpr auto Virtuell = VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU;
constexpr auto Cpu = VK_PHYSICAL_DEVICE_TYPE_CPU;

TEST(VulkanWahl, RangDerGeraeteMitGrafikfamilie) {
    struct Fall {
        const char* Name;
        std::vector<Geraetebild> Geraete;
        int Gewaehlt;  // -1: none
    };
    // The discrete device sits at index 16, behind sixteen CPUs. It would win by rank, so the
    // expected index 0 shows that it is not considered.
    std::vector<Geraetebild> siebzehn(16, {Cpu, true});
    siebzehn.push_back({Diskret, true});
    // Together the cases fix the order: discrete before integrated, virtual before CPU and other,
    // and the earlier device on a tie. A missing graphics family outweighs the type.
    const std::vector<Fall> faelle = {
        {"integriert, dann diskret", {{Integriert, true}, {Diskret, true}}, 1},
        {"zwei diskrete", {{Diskret, true}, {Diskret, true}}, 0},
        {"diskret ohne Grafik", {{Diskret, false}, {Integriert, true}}, 1},
        {"nur eine CPU", {{Cpu, true}}, 0},
        {"virtuell vor CPU", {{Cpu, true}, {Virtuell, true}, {VK_PHYSICAL_DEVICE_TYPE_OTHER, true}}, 1},
        {"keine Grafik", {{Diskret, false}}, -1},
        {"keine Geraete", {}, -1},
        {"nur die ersten 16 zaehlen", siebzehn, 0},
    };
    const auto f = Gescriptet();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Drehbuch::Geraete = fall.Geraete;
        const auto wahl = VulkanGeraet::WaehleGeraet(f, VK_NULL_HANDLE);
        if (fall.Gewaehlt < 0) {
            EXPECT_FALSE(wahl);
            continue;
        }
        // Stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(wahl);
        EXPECT_EQ(Index(wahl->Geraet), static_cast<std::size_t>(fall.Gewaehlt));
        // Family 0 can only transfer, so picking the first family without checking its flags would
        // fail here.
        EXPECT_EQ(wahl->Familie, 1u);
    }
}

TEST(VulkanWahl, GroessteSeiteHoechstens16384) {
    const auto f = Gescriptet();
    // 32768 is cut to 16384, while the 8192 below passes unchanged.
    Drehbuch::Geraete = {{Diskret, true, 32768}};
    EXPECT_EQ(VulkanGeraet::WaehleGeraet(f, VK_NULL_HANDLE)->GroessteSeite, 16384);
    Drehbuch::Geraete = {{Diskret, true, 8192}};
    EXPECT_EQ(VulkanGeraet::WaehleGeraet(f, VK_NULL_HANDLE)->GroessteSeite, 8192);
}

TEST(VulkanWahl, KetteNachDenFaehigkeitenDerOberflaeche) {
    struct Fall {
        const char* Name;
        std::uint32_t Min, Max;
        VkExtent2D Aktuell;
        VkCompositeAlphaFlagsKHR Alpha;
        std::vector<VkSurfaceFormatKHR> Formate;
        // The fields up to here describe the surface; this one and those after it are the expected
        // choice.
        std::uint32_t Bilder;
        VkExtent2D Ausdehnung;
        VkCompositeAlphaFlagBitsKHR GewaehltesAlpha;
        VkSurfaceFormatKHR Format;
    };
    const VkSurfaceFormatKHR srgb{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    // The colour space differs from that of srgb, so the test notices a format paired with the
    // wrong one.
    const VkSurfaceFormatKHR rgba{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT};
    const VkSurfaceFormatKHR bgra{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    const auto opak = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    const auto vor = VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR;
    const auto erbt = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    // Two images are wanted: a minimum of 3 raises that, a maximum of 1 lowers it, and a maximum
    // of 0 means no limit. A UNORM format wins over an earlier SRGB one, which is taken only when
    // alone. Opaque alpha is preferred, then premultiplied before inherit. An extent of 0xFFFFFFFF
    // leaves the size to the swapchain, so the requested 300 x 200 applies.
    const std::vector<Fall> faelle = {
        {"min 1, max 0", 1, 0, {640, 480}, opak, {bgra}, 2, {640, 480}, opak, bgra},
        {"min 3", 3, 0, {640, 480}, opak | erbt, {bgra}, 3, {640, 480}, opak, bgra},
        {"max 1", 1, 1, {640, 480}, opak, {bgra}, 1, {640, 480}, opak, bgra},
        {"SRGB, dann RGBA", 2, 8, {640, 480}, opak, {srgb, rgba}, 2, {640, 480}, opak, rgba},
        {"nur SRGB", 2, 8, {640, 480}, opak, {srgb}, 2, {640, 480}, opak, srgb},
        {"offene Ausdehnung", 2, 8, {0xFFFFFFFFu, 0xFFFFFFFFu}, vor | erbt, {bgra}, 2, {300, 200}, vor, bgra},
    };
    const auto f = Gescriptet();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Clears what the previous case left in the shared script.
        Drehbuch::Faehig = {};
        Drehbuch::Faehig.minImageCount = fall.Min;
        Drehbuch::Faehig.maxImageCount = fall.Max;
        Drehbuch::Faehig.currentExtent = fall.Aktuell;
        Drehbuch::Faehig.supportedCompositeAlpha = fall.Alpha;
        // A rotation other than identity shows that the surface's current transform is passed on
        // and not a fixed default.
        Drehbuch::Faehig.currentTransform = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
        Drehbuch::Formate = fall.Formate;
        // 300 x 200 differs from the 640 x 480 of the surfaces, so the result reveals which of the
        // two sizes was used.
        const auto wahl = VulkanZiel::WaehleKette(f, VK_NULL_HANDLE, VK_NULL_HANDLE, 300, 200);
        EXPECT_EQ(wahl.Bilder, fall.Bilder);
        EXPECT_EQ(wahl.Ausdehnung.width, fall.Ausdehnung.width);
        EXPECT_EQ(wahl.Ausdehnung.height, fall.Ausdehnung.height);
        EXPECT_EQ(wahl.Alpha, fall.GewaehltesAlpha);
        EXPECT_EQ(wahl.Format.format, fall.Format.format);
        EXPECT_EQ(wahl.Format.colorSpace, fall.Format.colorSpace);
        EXPECT_EQ(wahl.Drehung, VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR);
    }
}

}  // namespace
}  // namespace orvane::ui::gpu
