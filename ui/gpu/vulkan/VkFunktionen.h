#pragma once
#include <vulkan/vulkan_core.h>

namespace orvane::ui::gpu {

// The Vulkan entry points of one instance, resolved in this order through vkGetInstanceProcAddr
// with the instance (device-level functions too). A missing one stays null. The window-system
// surface functions are kept untyped: their parameter types belong to the window systems' own
// headers, and the window target casts them where it calls them.
#define ORVANE_VK_FUNKTIONEN(X)                                                                    \
    X(vkDestroyInstance) X(vkEnumeratePhysicalDevices) X(vkGetPhysicalDeviceProperties)            \
    X(vkGetPhysicalDeviceQueueFamilyProperties) X(vkGetPhysicalDeviceMemoryProperties)             \
    X(vkEnumerateDeviceExtensionProperties) X(vkCreateDevice) X(vkDestroyDevice) X(vkGetDeviceQueue) \
    X(vkDeviceWaitIdle) X(vkQueueSubmit) X(vkQueueWaitIdle) X(vkCreateImage) X(vkDestroyImage)      \
    X(vkGetImageMemoryRequirements) X(vkBindImageMemory) X(vkCreateImageView) X(vkDestroyImageView) \
    X(vkCreateBuffer) X(vkDestroyBuffer) X(vkGetBufferMemoryRequirements) X(vkBindBufferMemory)     \
    X(vkAllocateMemory) X(vkFreeMemory) X(vkMapMemory) X(vkUnmapMemory) X(vkCreateSampler)          \
    X(vkDestroySampler) X(vkCreateDescriptorSetLayout) X(vkDestroyDescriptorSetLayout)              \
    X(vkCreateDescriptorPool) X(vkDestroyDescriptorPool) X(vkAllocateDescriptorSets)                \
    X(vkFreeDescriptorSets) X(vkUpdateDescriptorSets) X(vkCreatePipelineLayout)                     \
    X(vkDestroyPipelineLayout) X(vkCreateShaderModule) X(vkDestroyShaderModule) X(vkCreateRenderPass) \
    X(vkDestroyRenderPass) X(vkCreateFramebuffer) X(vkDestroyFramebuffer) X(vkCreateGraphicsPipelines) \
    X(vkDestroyPipeline) X(vkCreateCommandPool) X(vkDestroyCommandPool) X(vkAllocateCommandBuffers) \
    X(vkBeginCommandBuffer) X(vkEndCommandBuffer) X(vkResetCommandBuffer) X(vkCreateFence)          \
    X(vkDestroyFence) X(vkWaitForFences) X(vkResetFences) X(vkCreateSemaphore) X(vkDestroySemaphore) \
    X(vkCmdPipelineBarrier) X(vkCmdCopyBufferToImage) X(vkCmdCopyImageToBuffer) X(vkCmdClearColorImage) \
    X(vkCmdBlitImage) X(vkCmdCopyImage) X(vkCmdBeginRenderPass) X(vkCmdEndRenderPass) X(vkCmdClearAttachments)        \
    X(vkCmdSetViewport) X(vkCmdSetScissor) X(vkCmdBindPipeline) X(vkCmdBindDescriptorSets)          \
    X(vkCmdPushConstants) X(vkCmdDraw) X(vkDestroySurfaceKHR) X(vkGetPhysicalDeviceSurfaceSupportKHR) \
    X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR) X(vkGetPhysicalDeviceSurfaceFormatsKHR)

#define ORVANE_VK_FLAECHEN(X) \
    X(vkCreateWin32SurfaceKHR) X(vkCreateXlibSurfaceKHR) X(vkCreateAndroidSurfaceKHR) X(vkCreateWaylandSurfaceKHR)

#define ORVANE_VK_KETTE(X)                                                                     \
    X(vkCreateSwapchainKHR) X(vkDestroySwapchainKHR) X(vkGetSwapchainImagesKHR) X(vkAcquireNextImageKHR) \
    X(vkQueuePresentKHR)

struct VkFunktionen {
#define ORVANE_VK_GLIED(name) PFN_##name name = nullptr;
#define ORVANE_VK_UNGETYPT(name) PFN_vkVoidFunction name = nullptr;
    ORVANE_VK_FUNKTIONEN(ORVANE_VK_GLIED)
    ORVANE_VK_FLAECHEN(ORVANE_VK_UNGETYPT)
    ORVANE_VK_KETTE(ORVANE_VK_GLIED)
#undef ORVANE_VK_GLIED
#undef ORVANE_VK_UNGETYPT

    // Resolves every entry point of the instance.
    void Fuelle(PFN_vkGetInstanceProcAddr hole, VkInstance instanz);

    // The entry points without which no device is built.
    bool Vollstaendig() const;
};

}  // namespace orvane::ui::gpu
