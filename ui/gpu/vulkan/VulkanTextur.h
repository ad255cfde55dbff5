#pragma once
#include <memory>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

class VulkanGeraet;

// A texture of the Vulkan device: one B8G8R8A8 image for Bgra; for Nv12 an R8 luma image and an
// R8G8 chroma image of half the size. Between commands its images are in
// SHADER_READ_ONLY_OPTIMAL; a new texture holds all-zero bytes. Window targets keep weak
// references to the textures of a frame they drew straight into the swapchain.
class VulkanTextur : public IGpuTextur, public std::enable_shared_from_this<VulkanTextur> {
public:
    VulkanTextur(std::shared_ptr<VulkanGeraet> geraet, int breite, int hoehe, GpuFormat format);
    ~VulkanTextur() override;

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    GpuFormat Format() const override { return format_; }
    void Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten, int zeilenlaenge) override;
    void Dispose() override;

    VkDescriptorSet Set() const { return set_; }
    // The image of plane 0 (Bgra or luma), in SHADER_READ_ONLY_OPTIMAL between commands.
    VkImage Bild() const { return bild0_; }
    // The bytes of one plane (0: Bgra or luma, 1: chroma), tightly packed.
    std::vector<std::uint8_t> Lies(int ebene);

private:
    void Leere(VkImage bild);
    void Lade(VkImage bild, const Gemeinsam::Ebene& ebene, std::span<const std::uint8_t> quelle, int zeilenabstand);
    void Gib();

    std::shared_ptr<VulkanGeraet> geraet_;
    int breite_;
    int hoehe_;
    GpuFormat format_;
    VkImage bild0_ = VK_NULL_HANDLE;
    VkDeviceMemory speicher0_ = VK_NULL_HANDLE;
    VkImageView sicht0_ = VK_NULL_HANDLE;
    VkImage bild1_ = VK_NULL_HANDLE;
    VkDeviceMemory speicher1_ = VK_NULL_HANDLE;
    VkImageView sicht1_ = VK_NULL_HANDLE;
    VkDescriptorSet set_ = VK_NULL_HANDLE;
};

}  // namespace orvane::ui::gpu
