/*
 * Finds the Vulkan library among the candidates and resolves the entry points that work without an
 * instance, which the device needs before it can create one.
 */
#include "ui/gpu/vulkan/VkLader.h"

#include "ui/gpu/vulkan/Vk.h"

namespace orvane::ui::gpu {

bool VkLader::Lade() {
    if (vkGetInstanceProcAddr != nullptr && vkCreateInstance != nullptr &&
        vkEnumerateInstanceExtensionProperties != nullptr) {
        return true;
    }
    // A load that lacked an entry point is tried again from the start.
    vkGetInstanceProcAddr = nullptr;
    // The old pointer led into one of these libraries, so it is nulled before they go.
    geladen_.clear();
    for (const auto& name : kandidaten_) {
        try {
            auto bibliothek = plattform::Bibliothek::Lade(name);
            void* einstieg = bibliothek.Suche("vkGetInstanceProcAddr");
            // Kept even without the entry point; such a library stays loaded until the next full
            // attempt or the loader's end.
            geladen_.push_back(std::move(bibliothek));
            if (einstieg != nullptr) {
                vkGetInstanceProcAddr = reinterpret_cast<PFN_vkGetInstanceProcAddr>(einstieg);
                // The first library with the entry point decides: if the two lookups below fail,
                // no further candidate is tried.
                break;
            }
        } catch (const plattform::BibliothekFehlt&) {
        } catch (const plattform::BibliotheksformatFalsch&) {
        }
    }
    if (vkGetInstanceProcAddr == nullptr) return false;
    vkCreateInstance =
        reinterpret_cast<PFN_vkCreateInstance>(Vk::Hole(vkGetInstanceProcAddr, VK_NULL_HANDLE, "vkCreateInstance"));
    vkEnumerateInstanceExtensionProperties = reinterpret_cast<PFN_vkEnumerateInstanceExtensionProperties>(
        Vk::Hole(vkGetInstanceProcAddr, VK_NULL_HANDLE, "vkEnumerateInstanceExtensionProperties"));
    return vkCreateInstance != nullptr && vkEnumerateInstanceExtensionProperties != nullptr;
}

}  // namespace orvane::ui::gpu
