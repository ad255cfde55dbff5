// The device's single command buffer: recording, barriers, staging space, synchronous submission
// and the draw call.
#include <algorithm>
#include <cstring>

#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"
#include "ui/gpu/vulkan/VulkanTextur.h"
#include "ui/gpu/vulkan/VulkanZiel.h"

namespace orvane::ui::gpu {

namespace {
// The floor applies only when the staging buffer has to be replaced. A request of 1 MiB then still
// allocates 4 MiB, while one of 10 MiB gets a buffer of just its own rounded size.
constexpr VkDeviceSize KleinsteStaging = 4u * 1024 * 1024;
}

// Recording starts lazily, on the first call after a submission, and later calls return the same
// open buffer. The flag is set only after a successful begin, so a failed one is tried again by
// the next call.
VkCommandBuffer VulkanGeraet::Bef() {
    if (!nimmtAuf_) {
        VkCommandBufferBeginInfo info{};
        info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        Vk::Pruefe(f_.vkBeginCommandBuffer(befehle_, &info), "vkBeginCommandBuffer");
        nimmtAuf_ = true;
    }
    return befehle_;
}

// Copies, clears, vkEndCommandBuffer and the barriers recorded here do not belong inside a render
// pass, so callers that record them end the pass first. Without an open pass this does nothing and
// does not start recording.
void VulkanGeraet::BeendePass() {
    if (offenerPass_ == nullptr) return;
    f_.vkCmdEndRenderPass(befehle_);
    offenerPass_ = nullptr;
}

// Records one layout transition together with its memory dependency. It leaves an open render pass
// alone, so the caller must have ended it. The old layout must be the one the image will really
// have at that point in the command buffer, or VK_IMAGE_LAYOUT_UNDEFINED if its contents may be
// lost.
void VulkanGeraet::Schranke(VkImage bild, VkImageLayout alt, VkImageLayout neu, VkAccessFlags von, VkAccessFlags nach,
                            VkPipelineStageFlags vonStufe, VkPipelineStageFlags nachStufe) {
    VkImageMemoryBarrier schranke{};
    schranke.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    schranke.srcAccessMask = von;
    schranke.dstAccessMask = nach;
    schranke.oldLayout = alt;
    schranke.newLayout = neu;
    // Both families are ignored because the image does not change queue ownership.
    schranke.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    schranke.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    schranke.image = bild;
    schranke.subresourceRange = Vk::Teilbereich::Farbe;
    f_.vkCmdPipelineBarrier(Bef(), vonStufe, nachStufe, 0, 0, nullptr, 0, nullptr, 1, &schranke);
}

// Hands out the next piece of the mapped staging buffer, with sizes rounded up to 16 bytes: 100
// becomes 112. A call may submit everything recorded so far and start again at offset 0, so the
// copy that reads a piece must be recorded before the next piece is requested.
VulkanGeraet::Platz VulkanGeraet::Zwischen(VkDeviceSize groesse) {
    groesse = (groesse + 15) / 16 * 16;
    if (stagingBenutzt_ + groesse > stagingKapazitaet_) {
        // The submission waits for the GPU, so the bytes handed out earlier have been read and the
        // old buffer can be overwritten or freed.
        Abschicken();
        if (groesse > stagingKapazitaet_) {
            GibPufferFrei(staging_, stagingSpeicher_);
            // Address and capacity are cleared before the allocation. If Puffer throws, a capacity
            // of 0 makes the next non-empty request allocate again instead of writing through the
            // old address.
            stagingAdresse_ = nullptr;
            stagingKapazitaet_ = 0;
            const VkDeviceSize kapazitaet = std::max(groesse, KleinsteStaging);
            auto neu = Puffer(kapazitaet, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
            staging_ = neu.Puffer;
            stagingSpeicher_ = neu.Speicher;
            stagingAdresse_ = neu.Adresse;
            stagingKapazitaet_ = kapazitaet;
        }
    }
    Platz platz{staging_, stagingBenutzt_, stagingAdresse_ + stagingBenutzt_};
    stagingBenutzt_ += groesse;
    return platz;
}

// Queues a semaphore for the next submission, where SchickeAb takes over the whole list. A
// duplicate is dropped because a binary semaphore satisfies only one wait per signal.
void VulkanGeraet::WarteBeimAbschicken(VkSemaphore semaphore) {
    // Each window target holds at most one acquired image, so each semaphore stands here once.
    if (std::find(ausstehend_.begin(), ausstehend_.end(), semaphore) == ausstehend_.end()) {
        ausstehend_.push_back(semaphore);
    }
}

// The wait is skipped when nothing was submitted: the fence would never be signalled, and
// WarteAbgeschickt waits without a practical time limit.
void VulkanGeraet::Abschicken(VkSemaphore warte, VkSemaphore signal) {
    if (SchickeAb(warte, signal)) WarteAbgeschickt();
}

// Returns true if a submission was made; WarteAbgeschickt must then run before anything else is
// recorded, since it resets the fence and the command buffer. On false nothing reached the queue,
// and the signal semaphore will not be signalled either.
bool VulkanGeraet::SchickeAb(VkSemaphore warte, VkSemaphore signal) {
    // The semaphores of acquired swapchain images are waited for even without work of their own,
    // so that they are free for the next acquire.
    std::vector<VkSemaphore> wartet;
    wartet.swap(ausstehend_);
    if (warte != VK_NULL_HANDLE && std::find(wartet.begin(), wartet.end(), warte) == wartet.end()) {
        wartet.push_back(warte);
    }
    if (!nimmtAuf_ && wartet.empty()) return false;
    try {
        // If only semaphores are pending, this begins an empty command buffer to carry the wait.
        Bef();
        BeendePass();
        // Cleared before the end call, so that after a failure the next Bef begins the reset
        // buffer afresh.
        nimmtAuf_ = false;
        Vk::Pruefe(f_.vkEndCommandBuffer(befehle_), "vkEndCommandBuffer");
        // The swapchain image is written by a copy or by a render pass.
        const std::vector<VkPipelineStageFlags> stufen(
            wartet.size(), VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
        VkSubmitInfo info{};
        info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        info.waitSemaphoreCount = static_cast<std::uint32_t>(wartet.size());
        info.pWaitSemaphores = wartet.data();
        info.pWaitDstStageMask = stufen.data();
        info.commandBufferCount = 1;
        info.pCommandBuffers = &befehle_;
        // With a count of 0 Vulkan ignores the pointer, so the address of a null handle may stay
        // in pSignalSemaphores.
        info.signalSemaphoreCount = signal != VK_NULL_HANDLE ? 1 : 0;
        info.pSignalSemaphores = &signal;
        Vk::Pruefe(f_.vkQueueSubmit(schlange_, 1, &info, zaun_), "vkQueueSubmit");
    } catch (...) {
        Zuruecksetzen();
        throw;
    }
    return true;
}

void VulkanGeraet::WarteAbgeschickt() {
    try {
        Vk::Pruefe(f_.vkWaitForFences(geraet_, 1, &zaun_, VK_TRUE, UINT64_MAX), "vkWaitForFences");
    } catch (...) {
        Zuruecksetzen();
        throw;
    }
    Zuruecksetzen();
}

// Fence, command buffer and staging position are reset together, because staging bytes are needed
// just as long as the commands that read them.
void VulkanGeraet::Zuruecksetzen() {
    f_.vkResetFences(geraet_, 1, &zaun_);
    f_.vkResetCommandBuffer(befehle_, 0);
    stagingBenutzt_ = 0;
}

// Returns true once the draw is recorded. The shader values are worked out first, so a draw that
// Gemeinsam::Werte turns down returns false without opening a pass on the target.
bool VulkanGeraet::Zeichne(VulkanZiel& ziel, VulkanTextur& textur, const GpuRechteck& quelle,
                           const GpuRechteck& zielRechteck, float deckkraft, bool mischen) {
    Gemeinsam::WerteFeld werte{};
    if (!Gemeinsam::Werte(textur.Breite(), textur.Hoehe(), ziel.Breite(), ziel.Hoehe(),
                          textur.Format() == GpuFormat::Nv12, true, werte, quelle, zielRechteck, deckkraft)) {
        return false;
    }
    // A texel as it is: the copy shader samples once where the general one samples both planes.
    const bool kopie = textur.Format() == GpuFormat::Bgra && deckkraft >= 1 && Gemeinsam::Unskaliert(quelle, zielRechteck);
    VkCommandBuffer bef = ziel.OeffnePass();
    // The index order must match BauePipeline: shader first, blending second. A Bgra texture at
    // opacity 0.5 with blending uses pipelines_[0][1].
    f_.vkCmdBindPipeline(bef, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelines_[kopie][mischen]);
    VkDescriptorSet set = textur.Set();
    f_.vkCmdBindDescriptorSets(bef, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout_, 0, 1, &set, 0, nullptr);
    // The stage flags must name both stages of the range declared in pipelineLayout_, and the data
    // must fit into its 64 bytes.
    f_.vkCmdPushConstants(bef, pipelineLayout_, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                          sizeof(werte), werte.data());
    // Four vertices form one rectangle as a triangle strip. No vertex buffer is bound, since the
    // pipelines declare no vertex input.
    f_.vkCmdDraw(bef, 4, 1, 0, 0);
    return true;
}

// Copies an image into a temporary host buffer and returns its rows tightly packed. The last three
// parameters describe how the image is used before the call, and the same state is restored
// afterwards. The call submits everything recorded so far and blocks until it has run.
std::vector<std::uint8_t> VulkanGeraet::LiesBild(VkImage bild, std::uint32_t breite, std::uint32_t hoehe,
                                                 std::uint32_t bpp, VkImageLayout layout, VkAccessFlags zugriff,
                                                 VkPipelineStageFlags stufe) {
    PruefeLebend();
    // Widening the first factor makes the whole product 64-bit; 640 by 360 at 4 bytes gives
    // 921600.
    const VkDeviceSize groesse = VkDeviceSize{breite} * hoehe * bpp;
    auto puffer = Puffer(groesse, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    std::vector<std::uint8_t> bytes;
    try {
        BeendePass();
        Schranke(bild, layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, zugriff, VK_ACCESS_TRANSFER_READ_BIT, stufe,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
        VkBufferImageCopy bereich{};
        bereich.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        bereich.imageExtent = {breite, hoehe, 1};
        f_.vkCmdCopyImageToBuffer(Bef(), bild, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, puffer.Puffer, 1, &bereich);
        // Waiting for the fence alone does not make the copied bytes visible to the CPU; this
        // barrier does.
        VkMemoryBarrier zumHost{};
        zumHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        zumHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        zumHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        f_.vkCmdPipelineBarrier(Bef(), VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &zumHost, 0,
                                nullptr, 0, nullptr);
        Schranke(bild, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, layout, VK_ACCESS_TRANSFER_READ_BIT, zugriff,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, stufe);
        // The buffer holds the pixels only after this wait, so reading its address must come
        // later.
        Abschicken();
        bytes.assign(puffer.Adresse, puffer.Adresse + groesse);
    } catch (...) {
        GibPufferFrei(puffer.Puffer, puffer.Speicher);
        throw;
    }
    GibPufferFrei(puffer.Puffer, puffer.Speicher);
    return bytes;
}

}  // namespace orvane::ui::gpu
