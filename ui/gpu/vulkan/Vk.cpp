/*
 * Holds the process-wide Vulkan loader and the helpers around it: looking up entry points by name,
 * turning negative results into a GpuException, and reading extension lists into a set.
 */
#include "ui/gpu/vulkan/Vk.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "ui/gpu/GpuException.h"

namespace orvane::ui::gpu {

VkLader& Vk::Lader() {
    // Never released: the loader and the drivers it loaded stay for the whole process.
    static VkLader* lader = new VkLader({"vulkan-1.dll"});
    return *lader;
}

PFN_vkVoidFunction Vk::Hole(PFN_vkGetInstanceProcAddr hole, VkInstance instanz, std::string_view name) {
    // Zero-filled, so a name of up to 127 characters ends in the null that the C call needs; a
    // string_view does not promise one.
    std::array<char, 128> puffer{};
    if (name.size() >= puffer.size()) throw std::out_of_range("Vulkan entry point name too long");
    std::memcpy(puffer.data(), name.data(), name.size());
    return hole(instanz, puffer.data());
}

VkResult Vk::Pruefe(VkResult ergebnis, std::string_view name) {
    // Only errors are negative: VK_INCOMPLETE, for a list longer than the caller's array, is
    // positive and passes.
    if (ergebnis < 0) {
        throw GpuException(std::string(name) + " fehlgeschlagen (VkResult " +
                           std::to_string(static_cast<int>(ergebnis)) + ").");
    }
    return ergebnis;
}

std::set<std::string> Vk::Erweiterungen(std::span<const VkExtensionProperties> eintraege) {
    std::set<std::string> namen;
    for (const auto& eintrag : eintraege) {
        namen.insert(std::string(eintrag.extensionName, ::strnlen(eintrag.extensionName, VK_MAX_EXTENSION_NAME_SIZE)));
    }
    return namen;
}

}  // namespace orvane::ui::gpu
