/*
 * Opens a Vulkan device and manages its objects. Oeffne builds in a fixed order: instance, entry
 * points, physical device, logical device with queue, command buffer and fence, then pipeline; a
 * half-built device is disposed, so callers get a finished one or null. Textures and window
 * targets then take images, mapped buffers and descriptor sets from it and give them back through
 * the matching release methods. Window targets are also listed here without ownership, so that
 * they hear of a texture change before it happens. Dispose submits what is recorded, waits for the
 * GPU and releases the device's own objects.
 */
#include "ui/gpu/vulkan/VulkanGeraet.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VulkanTextur.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu {

namespace {

// A higher rank is preferred. Unknown types get 0, which still beats the -1 that WaehleGeraet
// starts from, so such a device is taken when nothing better is there.
int Rang(VkPhysicalDeviceType art) {
    switch (art) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 4;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 3;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return 1;
        default: return 0;
    }
}

}  // namespace

std::shared_ptr<VulkanGeraet> VulkanGeraet::Oeffne() { return Oeffne(Vk::Lader()); }

std::shared_ptr<VulkanGeraet> VulkanGeraet::Oeffne(VkLader& lader) {
    if (!lader.Lade()) return nullptr;
    // Owned by a shared_ptr from the start, because shared_from_this in NeueTextur and
    // NeuesFensterziel throws on an object without such an owner.
    auto geraet = std::make_shared<VulkanGeraet>();
    try {
        if (!geraet->Baue(lader)) {
            geraet->Dispose();
            return nullptr;
        }
    } catch (const GpuException&) {
        geraet->Dispose();
        return nullptr;
    } catch (...) {
        geraet->Dispose();
        throw;
    }
    return geraet;
}

VulkanGeraet::VulkanGeraet() = default;

VulkanGeraet::~VulkanGeraet() { Dispose(); }

// Returns false when the system offers no usable instance or graphics device, and throws
// GpuException when a checked call fails. Either way the members hold what was built so far, and
// Oeffne leaves the release to Dispose.
bool VulkanGeraet::Baue(VkLader& lader) {
    std::uint32_t anzahl = 0;
    Vk::Pruefe(lader.vkEnumerateInstanceExtensionProperties(nullptr, &anzahl, nullptr),
               "vkEnumerateInstanceExtensionProperties");
    // At least one slot, so data() points at real storage. With 0 extensions the second call gets
    // room for 1, reports 0, and the resize below empties the vector. If the list grew between the
    // calls, the result is VK_INCOMPLETE, which Pruefe lets through.
    std::vector<VkExtensionProperties> eintraege(std::max<std::uint32_t>(anzahl, 1));
    anzahl = static_cast<std::uint32_t>(eintraege.size());
    Vk::Pruefe(lader.vkEnumerateInstanceExtensionProperties(nullptr, &anzahl, eintraege.data()),
               "vkEnumerateInstanceExtensionProperties");
    eintraege.resize(std::min<std::size_t>(anzahl, eintraege.size()));
    const auto angeboten = Vk::Erweiterungen(eintraege);

    std::vector<const char*> erweiterungen;
    // The window-system extensions build on VK_KHR_surface and may not be enabled without it. Each
    // flag therefore says that its extension is enabled on this instance, not merely offered.
    if (angeboten.contains("VK_KHR_surface")) {
        erweiterungen.push_back("VK_KHR_surface");
        const std::pair<const char*, bool*> flaechen[] = {{"VK_KHR_win32_surface", &win32_},
                                                         {"VK_KHR_xlib_surface", &xlib_},
                                                         {"VK_KHR_android_surface", &android_},
                                                         {"VK_KHR_wayland_surface", &wayland_}};
        for (const auto& [name, merker] : flaechen) {
            if (angeboten.contains(name)) {
                erweiterungen.push_back(name);
                *merker = true;
            }
        }
    }

    VkApplicationInfo anwendung{};
    anwendung.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    anwendung.pApplicationName = "Orvane.Global.Gpu";
    anwendung.pEngineName = "Orvane.Global.Gpu";
    anwendung.apiVersion = VK_MAKE_API_VERSION(0, 1, 1, 0);
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &anwendung;
    info.enabledExtensionCount = static_cast<std::uint32_t>(erweiterungen.size());
    info.ppEnabledExtensionNames = erweiterungen.data();
    if (lader.vkCreateInstance(&info, nullptr, &instanz_) < 0) {
        // A failed creation leaves no instance to destroy, so the handle is nulled and Dispose
        // skips vkDestroyInstance.
        instanz_ = VK_NULL_HANDLE;
        return false;
    }

    // Needs the instance just created, and has to come before any use of f_, whose members are
    // null until now.
    f_.Fuelle(lader.vkGetInstanceProcAddr, instanz_);
    if (!f_.Vollstaendig()) return false;
    const auto wahl = WaehleGeraet(f_, instanz_);
    if (!wahl) return false;
    physisch_ = wahl->Geraet;
    familie_ = wahl->Familie;
    groessteSeite_ = wahl->GroessteSeite;
    VkPhysicalDeviceMemoryProperties speicher{};
    f_.vkGetPhysicalDeviceMemoryProperties(physisch_, &speicher);
    // Memory types are addressed by the bits of a 32-bit mask, so 32 entries in speicherFlags_ are
    // enough; Speichertyp reads this copy instead of asking the driver again.
    speicherTypen_ = std::min<std::uint32_t>(speicher.memoryTypeCount, 32);
    for (std::uint32_t i = 0; i < speicherTypen_; ++i) speicherFlags_[i] = speicher.memoryTypes[i].propertyFlags;
    BaueGeraet();
    BauePipeline();
    return true;
}

std::optional<std::uint32_t> VulkanGeraet::Grafikfamilie(const VkFunktionen& f, VkPhysicalDevice geraet) {
    std::uint32_t anzahl = 0;
    f.vkGetPhysicalDeviceQueueFamilyProperties(geraet, &anzahl, nullptr);
    std::array<VkQueueFamilyProperties, 32> familien{};
    // The array has 32 places, so the count passed in is capped to that; the driver writes no more
    // entries than it is told, and families beyond them are not considered.
    anzahl = std::min<std::uint32_t>(anzahl, 32);
    f.vkGetPhysicalDeviceQueueFamilyProperties(geraet, &anzahl, familien.data());
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(anzahl, 32); ++i) {
        if ((familien[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0) return i;
    }
    return std::nullopt;
}

std::optional<VulkanGeraet::Wahl> VulkanGeraet::WaehleGeraet(const VkFunktionen& f, VkInstance instanz) {
    std::uint32_t anzahl = 0;
    Vk::Pruefe(f.vkEnumeratePhysicalDevices(instanz, &anzahl, nullptr), "vkEnumeratePhysicalDevices");
    if (anzahl == 0) return std::nullopt;
    std::array<VkPhysicalDevice, 16> geraete{};
    // Room for 16 devices. With more, the driver fills 16 and returns VK_INCOMPLETE, which is not
    // an error for Pruefe, and the choice is made among those.
    anzahl = 16;
    Vk::Pruefe(f.vkEnumeratePhysicalDevices(instanz, &anzahl, geraete.data()), "vkEnumeratePhysicalDevices");
    std::optional<Wahl> wahl;
    int besterRang = -1;
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(anzahl, 16); ++i) {
        VkPhysicalDeviceProperties eigenschaften{};
        f.vkGetPhysicalDeviceProperties(geraete[i], &eigenschaften);
        const int rang = Rang(eigenschaften.deviceType);
        // Equal ranks are skipped too, so the first device of a rank wins.
        if (rang <= besterRang) continue;
        const auto familie = Grafikfamilie(f, geraete[i]);
        if (!familie) continue;
        // Raised only once a graphics family is found, so a device without one does not block
        // others of its rank. Example: an integrated GPU (3), a discrete one without graphics (4),
        // a discrete one with graphics (4). The first sets 3, the second is skipped with 3 kept,
        // and the third wins with 4.
        besterRang = rang;
        // The side limit is capped at 16384: a device that reports 32768 gets 16384, one that
        // reports 8192 keeps 8192. NeueTextur and NeuesFensterziel check sizes against it.
        wahl = Wahl{geraete[i], *familie,
                    static_cast<int>(std::min<std::uint32_t>(eigenschaften.limits.maxImageDimension2D, 16384))};
    }
    return wahl;
}

// Builds the logical device with one queue, and the single command buffer and fence that all
// recording shares. A failing step throws; Dispose then releases the handles already set and
// passes over the null ones.
void VulkanGeraet::BaueGeraet() {
    std::uint32_t anzahl = 0;
    Vk::Pruefe(f_.vkEnumerateDeviceExtensionProperties(physisch_, nullptr, &anzahl, nullptr),
               "vkEnumerateDeviceExtensionProperties");
    std::vector<VkExtensionProperties> eintraege(std::max<std::uint32_t>(anzahl, 1));
    anzahl = static_cast<std::uint32_t>(eintraege.size());
    Vk::Pruefe(f_.vkEnumerateDeviceExtensionProperties(physisch_, nullptr, &anzahl, eintraege.data()),
               "vkEnumerateDeviceExtensionProperties");
    eintraege.resize(std::min<std::size_t>(anzahl, eintraege.size()));
    const auto angeboten = Vk::Erweiterungen(eintraege);
    // Both are needed: the device must offer the extension and the instance must have yielded the
    // function. Without them the device still opens and makes textures, but NeuesFensterziel
    // refuses.
    ketteMoeglich_ = angeboten.contains("VK_KHR_swapchain") && f_.vkCreateSwapchainKHR != nullptr;
    std::vector<const char*> erweiterungen;
    if (ketteMoeglich_) erweiterungen.push_back("VK_KHR_swapchain");
    if (angeboten.contains("VK_KHR_external_memory_win32")) erweiterungen.push_back("VK_KHR_external_memory_win32");

    const float vorrang = 1.0f;
    VkDeviceQueueCreateInfo schlange{};
    schlange.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    schlange.queueFamilyIndex = familie_;
    schlange.queueCount = 1;
    schlange.pQueuePriorities = &vorrang;
    VkDeviceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &schlange;
    info.enabledExtensionCount = static_cast<std::uint32_t>(erweiterungen.size());
    info.ppEnabledExtensionNames = erweiterungen.data();
    Vk::Pruefe(f_.vkCreateDevice(physisch_, &info, nullptr, &geraet_), "vkCreateDevice");
    f_.vkGetDeviceQueue(geraet_, familie_, 0, &schlange_);

    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // Lets the one command buffer be reset by itself and recorded again, without resetting the
    // whole pool.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = familie_;
    Vk::Pruefe(f_.vkCreateCommandPool(geraet_, &poolInfo, nullptr, &befehlsPool_), "vkCreateCommandPool");
    VkCommandBufferAllocateInfo befInfo{};
    befInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    befInfo.commandPool = befehlsPool_;
    befInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    befInfo.commandBufferCount = 1;
    Vk::Pruefe(f_.vkAllocateCommandBuffers(geraet_, &befInfo, &befehle_), "vkAllocateCommandBuffers");
    // Created without the signalled flag, so a wait on it returns only after a submission has
    // signalled it.
    VkFenceCreateInfo zaunInfo{};
    zaunInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    Vk::Pruefe(f_.vkCreateFence(geraet_, &zaunInfo, nullptr, &zaun_), "vkCreateFence");
}

// Runs at most once, whether called directly, by Oeffne after a failed build or by the destructor.
// It copes with any stage of building: without a logical device only the instance is released.
void VulkanGeraet::Dispose() {
    if (entsorgt_) return;
    entsorgt_ = true;
    if (geraet_ != VK_NULL_HANDLE) {
        try {
            // Commands still recorded are carried out first. A failure here is swallowed, since
            // the release below has to happen anyway.
            Abschicken();
        } catch (const GpuException&) {
        }
        // No object may be destroyed while the GPU still uses it, so this wait comes before the
        // first release.
        f_.vkDeviceWaitIdle(geraet_);
        GibPufferFrei(staging_, stagingSpeicher_);
        // Freeing the memory also ended its mapping, so the address must not be used any more.
        stagingAdresse_ = nullptr;
        stagingKapazitaet_ = 0;
        // Takes the handle by reference and nulls it, and skips null ones, so a partly built
        // device goes through the same list.
        auto weg = [&](auto& griff, auto zerstoere) {
            if (griff != VK_NULL_HANDLE) zerstoere(geraet_, griff, nullptr);
            griff = VK_NULL_HANDLE;
        };
        for (auto& paar : pipelines_) {
            for (auto& pipeline : paar) weg(pipeline, f_.vkDestroyPipeline);
        }
        weg(ecke_, f_.vkDestroyShaderModule);
        weg(pixel_, f_.vkDestroyShaderModule);
        weg(kopie_, f_.vkDestroyShaderModule);
        weg(pass_, f_.vkDestroyRenderPass);
        weg(pipelineLayout_, f_.vkDestroyPipelineLayout);
        weg(pool_, f_.vkDestroyDescriptorPool);
        weg(setLayout_, f_.vkDestroyDescriptorSetLayout);
        weg(linear_, f_.vkDestroySampler);
        weg(naechst_, f_.vkDestroySampler);
        weg(zaun_, f_.vkDestroyFence);
        weg(befehlsPool_, f_.vkDestroyCommandPool);
        // The command buffer was freed together with its pool and needs no call of its own.
        befehle_ = VK_NULL_HANDLE;
        f_.vkDestroyDevice(geraet_, nullptr);
        geraet_ = VK_NULL_HANDLE;
    }
    // The instance goes last, after the device made from it. The function pointer is tested
    // because an incomplete table also ends up here.
    if (instanz_ != VK_NULL_HANDLE && f_.vkDestroyInstance != nullptr) f_.vkDestroyInstance(instanz_, nullptr);
    instanz_ = VK_NULL_HANDLE;
    offenerPass_ = nullptr;
}

void VulkanGeraet::PruefeLebend() const {
    if (entsorgt_) throw plattform::ObjektEntsorgt("Das Vulkan-Gerät ist bereits entsorgt.");
}

std::shared_ptr<IGpuTextur> VulkanGeraet::NeueTextur(int breite, int hoehe, GpuFormat format) {
    PruefeLebend();
    Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, format);
    // The texture is given shared ownership of the device for its construction; the size was
    // checked before, so no image is created for a refused one.
    return std::make_shared<VulkanTextur>(shared_from_this(), breite, hoehe, format);
}

std::shared_ptr<IGpuZiel> VulkanGeraet::NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) {
    PruefeLebend();
    if (fenster.Fenster == 0) throw GpuException("Vulkan braucht ein Fenster.");
    if (!ketteMoeglich_) throw GpuException("Dieses Vulkan-Gerät hat keine Swapchain.");
    Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, GpuFormat::Bgra);
    auto ziel = std::make_shared<VulkanZiel>(shared_from_this(), fenster, breite, hoehe);
    // Entered only after the constructor succeeded, so a target that throws while being built
    // leaves no entry behind.
    Melde(ziel.get());
    return ziel;
}

void VulkanGeraet::Melde(VulkanZiel* ziel) { ziele_.push_back(ziel); }

// ziele_ holds plain pointers, so a target must be taken out before it is destroyed; otherwise
// VorAenderung would call into freed memory. A target that is not listed is ignored.
void VulkanGeraet::Vergiss(VulkanZiel* ziel) { std::erase(ziele_, ziel); }

// Has to be called while the texture still has its old pixels, because the targets may have to
// draw from them once more. The list must not change during the loop, so Sichere may not lead to
// Melde or Vergiss.
void VulkanGeraet::VorAenderung(VulkanTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht) {
    for (auto* ziel : ziele_) ziel->Sichere(textur, bereich, geht);
}

// ---- Memory, images, buffers, sets ----

std::uint32_t VulkanGeraet::Speichertyp(std::uint32_t typBits, VkMemoryPropertyFlags noetig) const {
    // Takes the lowest index that the resource allows and that has all the needed flags. Example:
    // typBits 0b0110 and noetig 0x6 (host visible and coherent): type 0 is not allowed, type 1
    // with only device local (0x1) gives 0 and fails, type 2 with 0x6 is returned.
    for (std::uint32_t i = 0; i < speicherTypen_; ++i) {
        if ((typBits & (1u << i)) != 0 && (speicherFlags_[i] & noetig) == noetig) return i;
    }
    std::ostringstream text;
    text << "Kein Vulkan-Speicher mit Eigenschaften 0x" << std::uppercase << std::hex << noetig << ".";
    throw GpuException(text.str());
}

// One allocation per resource, which is why the callers bind at offset 0. The size comes from the
// driver's requirements and can exceed the plain pixel or byte count.
VkDeviceMemory VulkanGeraet::Zuteile(const VkMemoryRequirements& bedarf, VkMemoryPropertyFlags noetig) {
    VkMemoryAllocateInfo zuteilung{};
    zuteilung.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    zuteilung.allocationSize = bedarf.size;
    zuteilung.memoryTypeIndex = Speichertyp(bedarf.memoryTypeBits, noetig);
    VkDeviceMemory speicher = VK_NULL_HANDLE;
    Vk::Pruefe(f_.vkAllocateMemory(geraet_, &zuteilung, nullptr, &speicher), "vkAllocateMemory");
    return speicher;
}

// Creates an image with device-local memory bound to it. The caller owns both and returns them
// through GibBildFrei.
VulkanGeraet::BildSpeicher VulkanGeraet::Bild(std::uint32_t breite, std::uint32_t hoehe, VkFormat format,
                                              VkImageUsageFlags nutzung) {
    VkImageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {breite, hoehe, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = nutzung;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // The image starts without defined content or layout, so a barrier has to move it into a real
    // layout before its first use.
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    BildSpeicher ergebnis;
    Vk::Pruefe(f_.vkCreateImage(geraet_, &info, nullptr, &ergebnis.Bild), "vkCreateImage");
    try {
        VkMemoryRequirements bedarf{};
        f_.vkGetImageMemoryRequirements(geraet_, ergebnis.Bild, &bedarf);
        ergebnis.Speicher = Zuteile(bedarf, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        Vk::Pruefe(f_.vkBindImageMemory(geraet_, ergebnis.Bild, ergebnis.Speicher, 0), "vkBindImageMemory");
    } catch (...) {
        // GibBildFrei takes references, so the missing view needs a variable. The memory is still
        // null if Zuteile was what failed, and is then skipped.
        VkImageView keine = VK_NULL_HANDLE;
        GibBildFrei(keine, ergebnis.Bild, ergebnis.Speicher);
        throw;
    }
    return ergebnis;
}

VkImageView VulkanGeraet::Sicht(VkImage bild, VkFormat format) {
    VkImageViewCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    info.image = bild;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = format;
    info.subresourceRange = Vk::Teilbereich::Farbe;
    VkImageView sicht = VK_NULL_HANDLE;
    Vk::Pruefe(f_.vkCreateImageView(geraet_, &info, nullptr, &sicht), "vkCreateImageView");
    return sicht;
}

// Creates a buffer that stays mapped for its whole life. Coherent memory makes writes through
// Adresse visible to the GPU without a flush.
VulkanGeraet::PufferSpeicher VulkanGeraet::Puffer(VkDeviceSize groesse, VkBufferUsageFlags nutzung) {
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = groesse;
    info.usage = nutzung;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    PufferSpeicher ergebnis;
    Vk::Pruefe(f_.vkCreateBuffer(geraet_, &info, nullptr, &ergebnis.Puffer), "vkCreateBuffer");
    try {
        VkMemoryRequirements bedarf{};
        f_.vkGetBufferMemoryRequirements(geraet_, ergebnis.Puffer, &bedarf);
        ergebnis.Speicher =
            Zuteile(bedarf, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        Vk::Pruefe(f_.vkBindBufferMemory(geraet_, ergebnis.Puffer, ergebnis.Speicher, 0), "vkBindBufferMemory");
        void* adresse = nullptr;
        Vk::Pruefe(f_.vkMapMemory(geraet_, ergebnis.Speicher, 0, VK_WHOLE_SIZE, 0, &adresse), "vkMapMemory");
        ergebnis.Adresse = static_cast<std::uint8_t*>(adresse);
    } catch (...) {
        GibPufferFrei(ergebnis.Puffer, ergebnis.Speicher);
        throw;
    }
    return ergebnis;
}

VkDescriptorSet VulkanGeraet::NeuesSet(VkImageView sicht0, VkImageView sicht1) {
    VkDescriptorSetAllocateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    info.descriptorPool = pool_;
    info.descriptorSetCount = 1;
    info.pSetLayouts = &setLayout_;
    VkDescriptorSet set = VK_NULL_HANDLE;
    // Some drivers hand out sets past the pool's maxSets; the pool's limit holds on every driver.
    const VkResult ergebnis =
        sets_ >= PoolSets ? VK_ERROR_OUT_OF_POOL_MEMORY : f_.vkAllocateDescriptorSets(geraet_, &info, &set);
    Vk::Pruefe(ergebnis, "vkAllocateDescriptorSets");
    // Counted only after success, and taken back in GibSetFrei. With 4096 sets alive the next
    // request throws without asking the driver.
    ++sets_;
    // The samplers are immutable in the layout.
    const VkDescriptorImageInfo bilder[2] = {{VK_NULL_HANDLE, sicht0, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                             {VK_NULL_HANDLE, sicht1, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL}};
    // Both bindings are written at once, 0 with sicht0 and 1 with sicht1. The images must be in
    // the shader-read layout named above when a draw samples them.
    VkWriteDescriptorSet schreiben[2]{};
    for (std::uint32_t i = 0; i < 2; ++i) {
        schreiben[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        schreiben[i].dstSet = set;
        schreiben[i].dstBinding = i;
        schreiben[i].descriptorCount = 1;
        schreiben[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        schreiben[i].pImageInfo = &bilder[i];
    }
    f_.vkUpdateDescriptorSets(geraet_, 2, schreiben, 0, nullptr);
    return set;
}

// The view goes before the image it refers to, and the memory last. There is no wait here: the
// caller must make sure that neither recorded nor running commands use the image. Null handles are
// skipped and all three end as null, so a second call does nothing.
void VulkanGeraet::GibBildFrei(VkImageView& sicht, VkImage& bild, VkDeviceMemory& speicher) {
    if (sicht != VK_NULL_HANDLE) f_.vkDestroyImageView(geraet_, sicht, nullptr);
    if (bild != VK_NULL_HANDLE) f_.vkDestroyImage(geraet_, bild, nullptr);
    if (speicher != VK_NULL_HANDLE) f_.vkFreeMemory(geraet_, speicher, nullptr);
    sicht = VK_NULL_HANDLE;
    bild = VK_NULL_HANDLE;
    speicher = VK_NULL_HANDLE;
}

// The mapped address is not among the parameters; the caller has to drop its copy, as Dispose does
// with stagingAdresse_.
void VulkanGeraet::GibPufferFrei(VkBuffer& puffer, VkDeviceMemory& speicher) {
    if (puffer != VK_NULL_HANDLE) f_.vkDestroyBuffer(geraet_, puffer, nullptr);
    if (speicher != VK_NULL_HANDLE) f_.vkFreeMemory(geraet_, speicher, nullptr);
    puffer = VK_NULL_HANDLE;
    speicher = VK_NULL_HANDLE;
}

// Must run before the pool is destroyed. The null check keeps sets_ right: a repeated call neither
// frees nor counts down twice.
void VulkanGeraet::GibSetFrei(VkDescriptorSet& set) {
    if (set != VK_NULL_HANDLE) {
        f_.vkFreeDescriptorSets(geraet_, pool_, 1, &set);
        --sets_;
    }
    set = VK_NULL_HANDLE;
}

}  // namespace orvane::ui::gpu
