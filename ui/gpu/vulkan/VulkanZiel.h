#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "ui/gpu/Fensterbild.h"
#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/IGpuZiel.h"
#include "ui/gpu/vulkan/VkFunktionen.h"

namespace orvane::ui::gpu {

class VulkanGeraet;
class VulkanTextur;

// The window target of the Vulkan backend. It draws into an offscreen B8G8R8A8 image of its own
// size through the device's render pass; Zeige blits that image into the next image of a
// swapchain on the window's surface and presents it, waiting until the GPU is done. The swapchain
// is made at the first Zeige and again whenever its size no longer fits or the presentation
// engine reports it out of date or suboptimal. Just before each present the image of the next
// frame is acquired when one is free at once, and held until that frame needs it.
//
// A frame that starts transparent black under a draw covering the whole target goes straight
// into an acquired swapchain image instead (Fensterbild), when the swapchain has the target's
// size and the render pass's format; Zeige then presents that image without the copy.
class VulkanZiel : public IGpuZiel {
public:
    // What a swapchain for the surface is made with.
    struct Kettenwahl {
        VkSurfaceFormatKHR Format{};
        VkExtent2D Ausdehnung{};
        std::uint32_t Bilder = 0;
        VkCompositeAlphaFlagBitsKHR Alpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
        VkSurfaceTransformFlagBitsKHR Drehung = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    };

    // Reads the surface's capabilities and formats and picks format, extent, image count and
    // composite alpha; the drawing image's size serves where the surface leaves the extent open.
    static Kettenwahl WaehleKette(const VkFunktionen& f, VkPhysicalDevice geraet, VkSurfaceKHR flaeche,
                                  std::uint32_t breite, std::uint32_t hoehe);

    VulkanZiel(std::shared_ptr<VulkanGeraet> geraet, const GpuFenster& fenster, int breite, int hoehe);
    ~VulkanZiel() override;

    void Groesse(int breite, int hoehe) override;
    void Beginne(const GpuFarbe& farbe) override;
    void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
    void Zeige() override;
    void Dispose() override;

    // The recording command buffer with this target's render pass open.
    VkCommandBuffer OeffnePass();
    // Before `bereich` of the texture changes, or the texture goes away (`geht`): the drawing
    // image keeps what a frame that went into the window drew from it (Fensterbild::Sichere).
    void Sichere(VulkanTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht);

    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }
    const GpuFenster& Fenster() const { return fenster_; }
    VkSwapchainKHR Kette() const { return kette_; }
    VkExtent2D KettenAusdehnung() const { return ausdehnung_; }
    std::size_t KettenBilder() const { return bilder_.size(); }
    // The image the target draws into when a frame does not go straight into the window.
    VkImage Zeichenbild() const { return bild_; }
    // The drawing image's B, G, R, A bytes, row by row.
    std::vector<std::uint8_t> Lies();

private:
    void LegeFlaecheAn();
    void LegeAn(int breite, int hoehe);
    void GibBildFrei();
    // Carries out the fill that Beginne left pending.
    void Leere();
    // Fills the image the target draws into now with the colour.
    void Loesche(const GpuFarbe& farbe);
    // False when the surface has no area (a minimised window): then nothing is made.
    bool LegeKetteAn();
    void GibKettenRahmenFrei();
    // The swapchain image to present into, acquired unless one is held already; false when the
    // surface has no area.
    bool Erwirb();
    // vkAcquireNextImageKHR with the next acquire semaphore; a signalled semaphore is the next
    // submission's to wait for, and the other one is used next.
    VkResult ErwirbMit(std::uint64_t frist, std::uint32_t& index);
    // Starts drawing the frame into a swapchain image; false when the swapchain cannot take it.
    // The image is left ready for a copy into it when `kopieren` is set, else for the render pass.
    bool BetreteFenster(bool kopieren);
    // A Bgra draw at full opacity whose source lies inside the texture and matches the whole
    // target texel for texel: the frame's first draw then copies the texels into the swapchain
    // image instead of running the copy shader over every pixel, with the same bytes.
    bool KopiertGanz(const VulkanTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel,
                     float deckkraft) const;
    // Copies the texels into the acquired swapchain image that BetreteFenster(true) prepared and
    // leaves it ready for the render pass.
    void KopiereInsFenster(VulkanTextur& textur, const GpuRechteck& quelle);
    // Gives the drawing image the frame that went into the swapchain image, when it lacks it.
    void Nachholen();
    // Draws one kept draw of the window's frame into the drawing image.
    void ZeichneNach(IGpuTextur& textur, const Fensterbild::Zug& zug);
    // Blits the drawing image into a swapchain image, submits and presents; the result of the
    // present; none when the surface has no area.
    std::optional<VkResult> ZeigeEinmal();
    // Submits the frame drawn into the swapchain image and presents it.
    VkResult ZeigeFensterbild();
    // Acquires the next frame's image before this frame goes to the presentation engine, when one
    // is free at once. A driver that asks the window system about the window at every acquire gets
    // its answer here without waiting for the window system to take this frame, and the next
    // frame draws while it does. Any refusal leaves nothing held; the next frame's acquire then
    // runs as before and reports what goes wrong. False when the surface is lost.
    bool ErwirbVoraus();
    // Submits the frame's commands and presents the image without waiting for the GPU in
    // between (the present waits for the copy semaphore); then waits for the submission.
    VkResult SchickeUndPraesentiere(std::uint32_t index);
    // Presents the image, acquiring the next one first (ErwirbVoraus).
    VkResult Praesentiere(std::uint32_t index);

    std::shared_ptr<VulkanGeraet> geraet_;
    GpuFenster fenster_;
    VkSurfaceKHR flaeche_ = VK_NULL_HANDLE;
    VkSwapchainKHR kette_ = VK_NULL_HANDLE;
    std::vector<VkImage> bilder_;
    VkExtent2D ausdehnung_{};
    VkFormat format_ = VK_FORMAT_UNDEFINED;
    // Views and framebuffers of the swapchain images for frames drawn into them; empty when the
    // swapchain's size or format does not fit the render pass and the drawing image.
    std::vector<VkImageView> kettenSichten_;
    std::vector<VkFramebuffer> kettenRahmen_;
    // The swapchain image acquired and not yet presented.
    std::optional<std::uint32_t> erworbenesBild_;
    // The acquire semaphores, used in turns. An acquire needs a semaphore without pending
    // operations, and the image acquired ahead (ErwirbVoraus) is acquired while the submission
    // that waits for the current image's semaphore may still run; the other one is free then,
    // since every submission is waited for before the next frame.
    std::array<VkSemaphore, 2> erworben_{};
    std::size_t naechstes_ = 0;
    VkSemaphore kopiert_ = VK_NULL_HANDLE;
    VkImage bild_ = VK_NULL_HANDLE;
    VkDeviceMemory speicher_ = VK_NULL_HANDLE;
    VkImageView sicht_ = VK_NULL_HANDLE;
    VkFramebuffer rahmen_ = VK_NULL_HANDLE;
    int breite_ = 0;
    int hoehe_ = 0;
    // Beginne's fill, kept until something needs the image: a first draw that covers the whole
    // image replaces a transparent black fill and needs no blending.
    std::optional<GpuFarbe> fuellung_;
    Fensterbild fensterbild_;
    // The framebuffer of the render pass this target has open.
    VkFramebuffer offenerRahmen_ = VK_NULL_HANDLE;
    // Draws go into the drawing image while Nachholen runs.
    bool holtNach_ = false;
};

}  // namespace orvane::ui::gpu
