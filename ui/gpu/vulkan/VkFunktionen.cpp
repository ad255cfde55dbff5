/*
 * Fills an instance's table from the header's macro lists, so a name added to a list gets its
 * member and its lookup together, and then tells whether the table suffices for a device.
 */
#include "ui/gpu/vulkan/VkFunktionen.h"

#include "ui/gpu/vulkan/Vk.h"

namespace orvane::ui::gpu {

void VkFunktionen::Fuelle(PFN_vkGetInstanceProcAddr hole, VkInstance instanz) {
#define ORVANE_VK_HOLE(name) name = reinterpret_cast<PFN_##name>(Vk::Hole(hole, instanz, #name));
#define ORVANE_VK_HOLE_UNGETYPT(name) name = Vk::Hole(hole, instanz, #name);
    ORVANE_VK_FUNKTIONEN(ORVANE_VK_HOLE)
    ORVANE_VK_FLAECHEN(ORVANE_VK_HOLE_UNGETYPT)
    ORVANE_VK_KETTE(ORVANE_VK_HOLE)
#undef ORVANE_VK_HOLE
#undef ORVANE_VK_HOLE_UNGETYPT
}

// The swapchain functions do not count here; VulkanGeraet::BaueGeraet tests vkCreateSwapchainKHR
// itself.
bool VkFunktionen::Vollstaendig() const {
    return vkCreateDevice != nullptr && vkCreateImage != nullptr && vkCreateGraphicsPipelines != nullptr &&
           vkCmdDraw != nullptr && vkQueueSubmit != nullptr && vkCmdBlitImage != nullptr &&
           vkCmdPushConstants != nullptr;
}

}  // namespace orvane::ui::gpu
