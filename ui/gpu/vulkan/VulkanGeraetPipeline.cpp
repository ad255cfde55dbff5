// The one fixed graphics pipeline of a device: two immutable samplers, the set layout and pool,
// the pipeline layout with 64 bytes of push constants, the render pass that loads and stores its
// one colour attachment, and the pipeline over the two shaders built in code.
#include <vector>

#include "ui/gpu/Spirv.h"
#include "ui/gpu/vulkan/Vk.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"

namespace orvane::ui::gpu {

namespace {

// Creates a sampler that the caller owns. Both fields take the same filter, so enlarging and
// shrinking look alike.
VkSampler Abtaster(const VkFunktionen& f, VkDevice geraet, VkFilter filter) {
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = filter;
    info.minFilter = filter;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    // At the border the edge texel is repeated, so linear filtering does not mix in pixels from
    // the opposite side. The border colour therefore has no effect.
    info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.maxAnisotropy = 1.0f;
    info.compareOp = VK_COMPARE_OP_NEVER;
    info.minLod = 0.0f;
    // With the NEAREST mipmap mode a level of at most 0.25 rounds to 0, so only the base level is
    // sampled.
    info.maxLod = 0.25f;
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    VkSampler abtaster = VK_NULL_HANDLE;
    Vk::Pruefe(f.vkCreateSampler(geraet, &info, nullptr, &abtaster), "vkCreateSampler");
    return abtaster;
}

// Assembles the words from little-endian bytes independently of the host's byte order: 03 02 23 07
// becomes 0x07230203, the SPIR-V magic number. Bytes after the last full word are dropped. The
// words may go away after creation, and the caller owns the module.
VkShaderModule Modul(const VkFunktionen& f, VkDevice geraet, const std::vector<std::uint8_t>& bytes) {
    // The code pointer must be aligned for 32-bit words.
    std::vector<std::uint32_t> woerter(bytes.size() / 4);
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        woerter[i] = std::uint32_t{bytes[4 * i]} | std::uint32_t{bytes[4 * i + 1]} << 8 |
                     std::uint32_t{bytes[4 * i + 2]} << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
    }
    VkShaderModuleCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // The size is given in bytes although the pointer is to 32-bit words.
    info.codeSize = woerter.size() * 4;
    info.pCode = woerter.data();
    VkShaderModule modul = VK_NULL_HANDLE;
    Vk::Pruefe(f.vkCreateShaderModule(geraet, &info, nullptr, &modul), "vkCreateShaderModule");
    return modul;
}

}  // namespace

// Builds the objects in the order in which they need each other: samplers, set layout, pool,
// pipeline layout, render pass, shader modules, pipelines. Each handle goes straight into its
// field, so when a later step throws, the fields still hold what was created before.
void VulkanGeraet::BauePipeline() {
    linear_ = Abtaster(f_, geraet_, VK_FILTER_LINEAR);
    naechst_ = Abtaster(f_, geraet_, VK_FILTER_NEAREST);

    // The samplers are baked into the layout, so descriptor writes need to supply only image
    // views. Both samplers must outlive the set layout and the sets made from it.
    const VkDescriptorSetLayoutBinding bindungen[2] = {
        {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, &linear_},
        {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, &naechst_}};
    VkDescriptorSetLayoutCreateInfo setInfo{};
    setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    setInfo.bindingCount = 2;
    setInfo.pBindings = bindungen;
    Vk::Pruefe(f_.vkCreateDescriptorSetLayout(geraet_, &setInfo, nullptr, &setLayout_), "vkCreateDescriptorSetLayout");

    // Each set uses two descriptors, one per binding, so the pool has enough of them for exactly
    // PoolSets sets.
    const VkDescriptorPoolSize poolGroesse{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2 * PoolSets};
    VkDescriptorPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    // Lets single sets go back to the pool, as textures come and go independently; without the
    // flag only the whole pool could be reset.
    poolInfo.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    poolInfo.maxSets = PoolSets;
    poolInfo.poolSizeCount = 1;
    poolInfo.pPoolSizes = &poolGroesse;
    Vk::Pruefe(f_.vkCreateDescriptorPool(geraet_, &poolInfo, nullptr, &pool_), "vkCreateDescriptorPool");

    // Vulkan guarantees at least 128 bytes of push constants, so 64 need no query of the device
    // limits.
    const VkPushConstantRange konstanten{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 64};
    VkPipelineLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    layoutInfo.setLayoutCount = 1;
    layoutInfo.pSetLayouts = &setLayout_;
    layoutInfo.pushConstantRangeCount = 1;
    layoutInfo.pPushConstantRanges = &konstanten;
    Vk::Pruefe(f_.vkCreatePipelineLayout(geraet_, &layoutInfo, nullptr, &pipelineLayout_), "vkCreatePipelineLayout");

    VkAttachmentDescription anhang{};
    // Every image drawn to through this pass needs a view of this format and one sample, otherwise
    // its framebuffer does not fit the pass.
    anhang.format = VK_FORMAT_B8G8R8A8_UNORM;
    anhang.samples = VK_SAMPLE_COUNT_1_BIT;
    // Loading keeps what is already in the target. A pass can thus be ended for an upload and a
    // new one begun without losing earlier draws.
    anhang.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    anhang.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    anhang.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    anhang.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // Equal layouts mean that the pass itself performs no transition; the target must already be
    // in this layout when the pass begins and is left in it.
    anhang.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    anhang.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    const VkAttachmentReference bezug{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription teil{};
    teil.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    teil.colorAttachmentCount = 1;
    teil.pColorAttachments = &bezug;
    VkSubpassDependency abhaengig{};
    // Makes earlier colour and transfer writes visible to this pass, both for sampling in the
    // fragment shader and for loading and blending the attachment. Without it a draw could read a
    // target before a preceding pass or copy has finished writing.
    abhaengig.srcSubpass = VK_SUBPASS_EXTERNAL;
    abhaengig.dstSubpass = 0;
    abhaengig.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    abhaengig.dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    abhaengig.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;
    abhaengig.dstAccessMask =
        VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    VkRenderPassCreateInfo passInfo{};
    passInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    passInfo.attachmentCount = 1;
    passInfo.pAttachments = &anhang;
    passInfo.subpassCount = 1;
    passInfo.pSubpasses = &teil;
    passInfo.dependencyCount = 1;
    passInfo.pDependencies = &abhaengig;
    Vk::Pruefe(f_.vkCreateRenderPass(geraet_, &passInfo, nullptr, &pass_), "vkCreateRenderPass");

    ecke_ = Modul(f_, geraet_, Spirv::Ecke());
    pixel_ = Modul(f_, geraet_, Spirv::Pixel());
    kopie_ = Modul(f_, geraet_, Spirv::Kopie());

    VkPipelineShaderStageCreateInfo stufen[2]{};
    stufen[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stufen[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stufen[0].module = ecke_;
    stufen[0].pName = "main";
    stufen[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stufen[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    // Only a starting value; the loop below puts in the fragment shader for each variant.
    stufen[1].module = pixel_;
    stufen[1].pName = "main";
    // Left without bindings or attributes, so the vertex shader has to work without vertex
    // buffers.
    VkPipelineVertexInputStateCreateInfo eingabe{};
    eingabe.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    VkPipelineInputAssemblyStateCreateInfo montage{};
    montage.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    montage.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    // The counts are fixed, but the rectangles are dynamic and their pointers may stay null.
    // Viewport and scissor must be set in the command buffer before a draw; Zeichne does not set
    // them itself.
    VkPipelineViewportStateCreateInfo sicht{};
    sicht.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    sicht.viewportCount = 1;
    sicht.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{};
    raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    // Without culling the rectangle appears whichever way its corners run.
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo proben{};
    proben.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    proben.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineColorBlendAttachmentState mischung{};
    mischung.blendEnable = VK_TRUE;
    // The factors expect colour already multiplied by alpha. A source of 0.5 with alpha 0.5 over a
    // target of 0.2 gives 0.5 + 0.5 * 0.2 = 0.6; a source factor of SRC_ALPHA would darken it a
    // second time.
    mischung.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
    mischung.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    mischung.colorBlendOp = VK_BLEND_OP_ADD;
    mischung.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    mischung.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    mischung.alphaBlendOp = VK_BLEND_OP_ADD;
    mischung.colorWriteMask =
        VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo farben{};
    farben.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    farben.attachmentCount = 1;
    farben.pAttachments = &mischung;
    const VkDynamicState dynamisch[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo zustaende{};
    zustaende.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    zustaende.dynamicStateCount = 2;
    zustaende.pDynamicStates = dynamisch;

    VkGraphicsPipelineCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    info.stageCount = 2;
    // The structure points to the local states instead of copying them, so the changes the loop
    // makes to stufen and mischung take effect in each create call. These locals must live until
    // the loop is done.
    info.pStages = stufen;
    info.pVertexInputState = &eingabe;
    info.pInputAssemblyState = &montage;
    info.pViewportState = &sicht;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &proben;
    info.pColorBlendState = &farben;
    info.pDynamicState = &zustaende;
    info.layout = pipelineLayout_;
    info.renderPass = pass_;
    info.subpass = 0;
    info.basePipelineIndex = -1;
    // Each fragment shader with and without blending.
    for (const bool kopie : {false, true}) {
        stufen[1].module = kopie ? kopie_ : pixel_;
        for (const bool mischen : {false, true}) {
            // Without blending the source replaces the target, alpha included. The four results
            // are stored as pipelines_[shader][blending], the order in which Zeichne looks them
            // up.
            mischung.blendEnable = mischen ? VK_TRUE : VK_FALSE;
            Vk::Pruefe(f_.vkCreateGraphicsPipelines(geraet_, VK_NULL_HANDLE, 1, &info, nullptr,
                                                    &pipelines_[kopie][mischen]),
                       "vkCreateGraphicsPipelines");
        }
    }
}

}  // namespace orvane::ui::gpu
