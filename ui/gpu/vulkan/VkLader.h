#pragma once
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "plattform/Bibliothek.h"

namespace orvane::ui::gpu {

// The Vulkan loader library and its three global entry points. `Lade` tries the candidate
// libraries in order until one exports vkGetInstanceProcAddr; once all three entry points are
// known, later calls reuse them without loading again. A library stays loaded while the object
// lives; the process-wide one (Vk::Lader) lives until the process ends.
class VkLader {
public:
    explicit VkLader(std::vector<std::string> kandidaten) : kandidaten_(std::move(kandidaten)) {}

    bool Lade();

    PFN_vkGetInstanceProcAddr vkGetInstanceProcAddr = nullptr;
    PFN_vkCreateInstance vkCreateInstance = nullptr;
    PFN_vkEnumerateInstanceExtensionProperties vkEnumerateInstanceExtensionProperties = nullptr;

private:
    std::vector<std::string> kandidaten_;
    std::vector<plattform::Bibliothek> geladen_;
};

}  // namespace orvane::ui::gpu
