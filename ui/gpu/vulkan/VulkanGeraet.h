#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "ui/gpu/Bereichsmenge.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuGeraet.h"
#include "ui/gpu/vulkan/VkFunktionen.h"
#include "ui/gpu/vulkan/VkLader.h"

namespace orvane::ui::gpu {

class VulkanTextur;
class VulkanZiel;

// The Vulkan device: one instance, one logical device with one graphics queue, one fixed
// pipeline, one command buffer that records until something needs the GPU's results and is then
// submitted and waited for. No frame is ever in flight between calls, so the staging buffer and
// the command buffer can be reused at once. The device enables no layer of its own.
class VulkanGeraet : public IGpuGeraet, public std::enable_shared_from_this<VulkanGeraet> {
public:
    // The physical device picked by WaehleGeraet.
    struct Wahl {
        VkPhysicalDevice Geraet = VK_NULL_HANDLE;
        std::uint32_t Familie = 0;
        int GroessteSeite = 0;
    };

    // A built device, or null when the loader or the driver is not usable.
    static std::shared_ptr<VulkanGeraet> Oeffne();
    static std::shared_ptr<VulkanGeraet> Oeffne(VkLader& lader);

    // Ranks the physical devices (discrete, integrated, virtual, CPU, other) and takes the first
    // of the best rank that has a graphics queue family.
    static std::optional<Wahl> WaehleGeraet(const VkFunktionen& f, VkInstance instanz);
    // The first queue family with graphics.
    static std::optional<std::uint32_t> Grafikfamilie(const VkFunktionen& f, VkPhysicalDevice geraet);

    VulkanGeraet();
    ~VulkanGeraet() override;

    std::shared_ptr<IGpuTextur> NeueTextur(int breite, int hoehe, GpuFormat format) override;
    std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) override;
    void Dispose() override;

    // ---- What textures and window targets use ----

    struct BildSpeicher {
        VkImage Bild = VK_NULL_HANDLE;
        VkDeviceMemory Speicher = VK_NULL_HANDLE;
    };
    struct PufferSpeicher {
        VkBuffer Puffer = VK_NULL_HANDLE;
        VkDeviceMemory Speicher = VK_NULL_HANDLE;
        std::uint8_t* Adresse = nullptr;
    };
    struct Platz {
        VkBuffer Puffer = VK_NULL_HANDLE;
        VkDeviceSize Versatz = 0;
        std::uint8_t* Adresse = nullptr;
    };

    BildSpeicher Bild(std::uint32_t breite, std::uint32_t hoehe, VkFormat format, VkImageUsageFlags nutzung);
    VkImageView Sicht(VkImage bild, VkFormat format);
    PufferSpeicher Puffer(VkDeviceSize groesse, VkBufferUsageFlags nutzung);
    std::uint32_t Speichertyp(std::uint32_t typBits, VkMemoryPropertyFlags noetig) const;
    VkDescriptorSet NeuesSet(VkImageView sicht0, VkImageView sicht1);
    void GibBildFrei(VkImageView& sicht, VkImage& bild, VkDeviceMemory& speicher);
    void GibPufferFrei(VkBuffer& puffer, VkDeviceMemory& speicher);
    void GibSetFrei(VkDescriptorSet& set);
    VkCommandBuffer Bef();
    void Schranke(VkImage bild, VkImageLayout alt, VkImageLayout neu, VkAccessFlags von, VkAccessFlags nach,
                  VkPipelineStageFlags vonStufe, VkPipelineStageFlags nachStufe);
    Platz Zwischen(VkDeviceSize groesse);
    // Ends, submits and waits for the recorded commands; the submission waits for `warte` and
    // for the semaphores WarteBeimAbschicken left, and signals `signal`.
    void Abschicken(VkSemaphore warte = VK_NULL_HANDLE, VkSemaphore signal = VK_NULL_HANDLE);
    // Abschicken in two halves: SchickeAb submits without waiting (false when there was nothing
    // to submit), WarteAbgeschickt waits. Nothing may be recorded or submitted in between; a
    // present may, so that the driver's part of it runs beside the GPU's work.
    bool SchickeAb(VkSemaphore warte = VK_NULL_HANDLE, VkSemaphore signal = VK_NULL_HANDLE);
    void WarteAbgeschickt();
    // The next submission, whichever it is, waits for the semaphore of an acquired image; the
    // semaphores of several window targets add up.
    void WarteBeimAbschicken(VkSemaphore semaphore);
    // `mischen` false writes the colours as they are (source-over onto transparent black); false
    // when there was nothing to draw.
    bool Zeichne(VulkanZiel& ziel, VulkanTextur& textur, const GpuRechteck& quelle, const GpuRechteck& zielRechteck,
                 float deckkraft, bool mischen = true);
    // Ends the open render pass, if any, so that transfer commands can be recorded.
    void BeendePass();
    // Copies an image (tightly packed rows of `bpp` bytes) back to the host; the image is in
    // `layout` before and after, last used by `zugriff` in `stufe`.
    std::vector<std::uint8_t> LiesBild(VkImage bild, std::uint32_t breite, std::uint32_t hoehe, std::uint32_t bpp,
                                       VkImageLayout layout, VkAccessFlags zugriff, VkPipelineStageFlags stufe);
    // Raises the object-disposed error when the device is disposed.
    void PruefeLebend() const;
    // The device's window targets, told before a texture's pixels change or go away.
    void Melde(VulkanZiel* ziel);
    void Vergiss(VulkanZiel* ziel);
    void VorAenderung(VulkanTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht);

    const VkFunktionen& F() const { return f_; }
    // The entry points, open to tests that watch calls into the driver.
    VkFunktionen& Funktionen() { return f_; }
    bool Entsorgt() const { return entsorgt_; }
    bool HatGeraet() const { return geraet_ != VK_NULL_HANDLE; }
    VkInstance Instanz() const { return instanz_; }
    VkPhysicalDevice Physisch() const { return physisch_; }
    VkDevice Logisch() const { return geraet_; }
    VkQueue Schlange() const { return schlange_; }
    std::uint32_t Familie() const { return familie_; }
    VkRenderPass Pass() const { return pass_; }
    int GroessteSeite() const { return groessteSeite_; }
    bool KetteMoeglich() const { return ketteMoeglich_; }
    bool HatWin32() const { return win32_; }
    bool HatXlib() const { return xlib_; }
    bool HatAndroid() const { return android_; }
    bool HatWayland() const { return wayland_; }
    VkDeviceSize StagingKapazitaet() const { return stagingKapazitaet_; }
    VulkanZiel* OffenerPass() const { return offenerPass_; }
    void SetzeOffenerPass(VulkanZiel* ziel) { offenerPass_ = ziel; }

private:
    bool Baue(VkLader& lader);
    void BaueGeraet();
    void BauePipeline();
    VkDeviceMemory Zuteile(const VkMemoryRequirements& bedarf, VkMemoryPropertyFlags noetig);
    // The fence, the command buffer and the staging buffer ready for the next recording.
    void Zuruecksetzen();

    VkFunktionen f_;
    VkInstance instanz_ = VK_NULL_HANDLE;
    VkPhysicalDevice physisch_ = VK_NULL_HANDLE;
    VkDevice geraet_ = VK_NULL_HANDLE;
    VkQueue schlange_ = VK_NULL_HANDLE;
    VkRenderPass pass_ = VK_NULL_HANDLE;
    VkDescriptorSetLayout setLayout_ = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout_ = VK_NULL_HANDLE;
    // By [plain copy shader][blending]: the pipeline over Spirv::Pixel or over Spirv::Kopie,
    // writing colours as they are or blending them.
    VkPipeline pipelines_[2][2] = {};
    VkSampler linear_ = VK_NULL_HANDLE;
    VkSampler naechst_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    VkCommandPool befehlsPool_ = VK_NULL_HANDLE;
    VkCommandBuffer befehle_ = VK_NULL_HANDLE;
    VkFence zaun_ = VK_NULL_HANDLE;
    VkShaderModule ecke_ = VK_NULL_HANDLE;
    VkShaderModule pixel_ = VK_NULL_HANDLE;
    VkShaderModule kopie_ = VK_NULL_HANDLE;

    std::uint32_t familie_ = 0;
    std::uint32_t speicherTypen_ = 0;
    std::array<VkMemoryPropertyFlags, 32> speicherFlags_{};
    int groessteSeite_ = 4096;

    bool win32_ = false;
    bool xlib_ = false;
    bool android_ = false;
    bool wayland_ = false;
    bool ketteMoeglich_ = false;

    VkBuffer staging_ = VK_NULL_HANDLE;
    VkDeviceMemory stagingSpeicher_ = VK_NULL_HANDLE;
    VkDeviceSize stagingKapazitaet_ = 0;
    VkDeviceSize stagingBenutzt_ = 0;
    std::uint8_t* stagingAdresse_ = nullptr;

    // One descriptor set per texture.
    static constexpr std::uint32_t PoolSets = 4096;
    std::uint32_t sets_ = 0;

    bool nimmtAuf_ = false;
    std::vector<VkSemaphore> ausstehend_;
    VulkanZiel* offenerPass_ = nullptr;
    std::vector<VulkanZiel*> ziele_;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui::gpu
