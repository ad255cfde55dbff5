/*
 * Keeps a texture's pixels in one or two Vulkan images and moves bytes in and out of them through
 * the device's shared command buffer. The constructor creates the images and records a clear,
 * which brings them into the layout that uploads, draws and readbacks expect. Uploads are split
 * into planes, copied to staging space and recorded, and they run with a later submission, whereas
 * reading back submits and waits at once. Disposal submits outstanding work before it gives the
 * handles back, since recorded commands may still refer to them.
 */
#include "ui/gpu/vulkan/VulkanTextur.h"

#include <cstring>

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"

namespace orvane::ui::gpu {

namespace {
// Clears and uploads write to the image as a transfer target, draws sample it, and reading back
// needs it as a transfer source.
constexpr VkImageUsageFlags Nutzung = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                      VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
}

// For Nv12 at 640 by 480 this makes a 640 by 480 luma and a 320 by 240 chroma image. A constructor
// that throws gets no destructor call, so each handle is stored as soon as it exists and the catch
// block releases them through Gib.
VulkanTextur::VulkanTextur(std::shared_ptr<VulkanGeraet> geraet, int breite, int hoehe, GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
    auto& g = *geraet_;
    try {
        const bool nv12 = format_ == GpuFormat::Nv12;
        const VkFormat erstes = nv12 ? VK_FORMAT_R8_UNORM : VK_FORMAT_B8G8R8A8_UNORM;
        auto bild = g.Bild(static_cast<std::uint32_t>(breite), static_cast<std::uint32_t>(hoehe), erstes, Nutzung);
        bild0_ = bild.Bild;
        speicher0_ = bild.Speicher;
        sicht0_ = g.Sicht(bild0_, erstes);
        if (nv12) {
            auto chroma = g.Bild(static_cast<std::uint32_t>(breite / 2), static_cast<std::uint32_t>(hoehe / 2),
                                 VK_FORMAT_R8G8_UNORM, Nutzung);
            bild1_ = chroma.Bild;
            speicher1_ = chroma.Speicher;
            sicht1_ = g.Sicht(bild1_, VK_FORMAT_R8G8_UNORM);
        }
        // The set layout has two bindings, so a Bgra texture supplies its single view for both.
        set_ = g.NeuesSet(sicht0_, nv12 ? sicht1_ : sicht0_);
        Leere(bild0_);
        if (nv12) Leere(bild1_);
    } catch (...) {
        Gib();
        throw;
    }
}

VulkanTextur::~VulkanTextur() { Dispose(); }

// Starting from UNDEFINED discards the old contents, which suits only a new image. The final
// layout is the one that the first barrier in Lade relies on.
void VulkanTextur::Leere(VkImage bild) {
    auto& g = *geraet_;
    g.BeendePass();
    g.Schranke(bild, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    const VkClearColorValue null{};
    g.F().vkCmdClearColorImage(g.Bef(), bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &null, 1, &Vk::Teilbereich::Farbe);
    g.Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
               VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
}

void VulkanTextur::Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten,
                            int zeilenlaenge) {
    geraet_->PruefeLebend();
    // All planes are checked before staging space is taken, so a bad call leaves the frame's
    // uploads intact.
    const auto ebenen = Gemeinsam::Ebenen(*this, x, y, breite, hoehe, daten, zeilenlaenge);
    if (ebenen.empty()) return;
    // Plane 0 spans the whole rectangle in pixels, the chroma plane included.
    geraet_->VorAenderung(*this, {ebenen[0].X, ebenen[0].Y, ebenen[0].Breite, ebenen[0].Hoehe}, false);
    for (const auto& ebene : ebenen) Lade(ebene.Nummer == 0 ? bild0_ : bild1_, ebene, daten, zeilenlaenge);
}

// Packs the rows without gaps, because a bufferRowLength of 0 means tightly packed. A chroma row
// 50 texels wide takes 100 bytes here, whatever the distance between rows in the source.
void VulkanTextur::Lade(VkImage bild, const Gemeinsam::Ebene& e, std::span<const std::uint8_t> quelle,
                        int zeilenabstand) {
    auto& g = *geraet_;
    g.BeendePass();
    const int w = e.Breite;
    const int h = e.Hoehe;
    // Offsets are computed in 64 bits so that large images do not overflow int.
    const std::int64_t start = e.Start;
    const std::int64_t zeile = std::int64_t{w} * e.Bpp;
    // This may submit the commands recorded so far. The copy that reads the piece is recorded
    // below, before the next plane asks for space.
    const auto platz = g.Zwischen(static_cast<VkDeviceSize>(zeile * h));
    for (int r = 0; r < h; ++r) {
        std::memcpy(platz.Adresse + r * zeile, quelle.data() + start + std::int64_t{r} * zeilenabstand,
                    static_cast<std::size_t>(zeile));
    }
    g.Schranke(bild, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
               VK_ACCESS_SHADER_READ_BIT, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy bereich{};
    bereich.bufferOffset = platz.Versatz;
    bereich.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    bereich.imageOffset = {e.X, e.Y, 0};
    bereich.imageExtent = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 1};
    g.F().vkCmdCopyBufferToImage(g.Bef(), platz.Puffer, bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &bereich);
    g.Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
               VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
}

// Only plane 1 of an Nv12 texture selects the chroma image; other values read plane 0. At 640 by
// 480 luma gives 307200 bytes and chroma 320 * 240 * 2 = 153600.
std::vector<std::uint8_t> VulkanTextur::Lies(int ebene) {
    const bool chroma = ebene == 1 && format_ == GpuFormat::Nv12;
    const int bpp = format_ == GpuFormat::Bgra ? 4 : (chroma ? 2 : 1);
    const int teiler = chroma ? 2 : 1;
    return geraet_->LiesBild(chroma ? bild1_ : bild0_, static_cast<std::uint32_t>(breite_ / teiler),
                             static_cast<std::uint32_t>(hoehe_ / teiler), static_cast<std::uint32_t>(bpp),
                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
                             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
}

// Also called by the destructor, so a GpuException is swallowed and the handles are released even
// if the submission fails.
void VulkanTextur::Dispose() {
    if (!geraet_->HatGeraet()) return;
    if (set_ == VK_NULL_HANDLE && bild0_ == VK_NULL_HANDLE) return;
    try {
        if (!geraet_->Entsorgt()) geraet_->VorAenderung(*this, {0, 0, breite_, hoehe_}, true);
        geraet_->Abschicken();
    } catch (const GpuException&) {
    }
    Gib();
}

// The set goes first because it refers to the views. After a failed constructor some handles
// passed on here are still null.
void VulkanTextur::Gib() {
    if (!geraet_->HatGeraet()) return;
    geraet_->GibSetFrei(set_);
    geraet_->GibBildFrei(sicht1_, bild1_, speicher1_);
    geraet_->GibBildFrei(sicht0_, bild0_, speicher0_);
}

}  // namespace orvane::ui::gpu
