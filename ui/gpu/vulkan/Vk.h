#pragma once
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <vulkan/vulkan_core.h>

#include "ui/gpu/vulkan/VkLader.h"

namespace orvane::ui::gpu {

// The Vulkan backend's static helpers: the process-wide loader and the checks of results.
class Vk {
public:
    // The process-wide loader of the system's Vulkan library.
    static VkLader& Lader();
    static bool Lade() { return Lader().Lade(); }

    // The address vkGetInstanceProcAddr gives for the name, or null.
    static PFN_vkVoidFunction Hole(PFN_vkGetInstanceProcAddr hole, VkInstance instanz, std::string_view name);

    // The result when it is not negative; otherwise GpuException "<name> fehlgeschlagen (VkResult n).".
    static VkResult Pruefe(VkResult ergebnis, std::string_view name);

    static std::set<std::string> Erweiterungen(std::span<const VkExtensionProperties> eintraege);

    // The colour subresource range of every image here: one mip level, one layer.
    struct Teilbereich {
        static constexpr VkImageSubresourceRange Farbe{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    };
};

}  // namespace orvane::ui::gpu
