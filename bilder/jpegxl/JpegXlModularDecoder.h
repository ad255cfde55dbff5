#pragma once

// Modular sub-streams of ISO/IEC 18181-1: the group header with its transforms, an optional local
// context tree with its histograms, and every channel decoded sample by sample through the tree,
// the predictors and the entropy decoder.

#include <cstdint>
#include <optional>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsCode.h"
#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlModularGroupHeader.h"
#include "bilder/jpegxl/JpegXlModularImage.h"
#include "bilder/jpegxl/JpegXlTreeNode.h"

namespace orvane::bilder {

class JpegXlModularDecoder {
public:
    static constexpr std::int32_t OhneGrenze = 0xFFFFFF;

    static JpegXlModularGroupHeader Decode(JpegXlBitReader& reader, JpegXlModularImage& image, std::int32_t streamId,
                                           std::int32_t maxChannelSize, const std::vector<JpegXlTreeNode>* globalTree,
                                           const JpegXlAnsCode* globalCode);
    static JpegXlModularGroupHeader LiesGruppenkopf(JpegXlBitReader& reader);
    static JpegXlTransform LiesTransformation(JpegXlBitReader& reader);
    static std::int32_t LiesKanalnummer(JpegXlBitReader& reader);
    static void DecodeChannel(JpegXlBitReader& reader, JpegXlAnsReader& ans, const std::vector<JpegXlTreeNode>& tree,
                              const JpegXlWeightedHeader& weighted, JpegXlModularImage& image, std::size_t channel,
                              std::int32_t streamId);
    static void BerechneVerweise(const JpegXlModularImage& image, std::size_t channel, std::int64_t y,
                                 std::size_t referenzen, std::vector<std::int32_t>& row);

    // The tree must have passed JpegXlModularTree::Validate and the vector must be
    // ZahlEigenschaften long.
    static const JpegXlTreeNode& Traversiere(const std::vector<JpegXlTreeNode>& tree, const std::int32_t* properties) noexcept {
        const JpegXlTreeNode* k = &tree[0];
        while (k->Property >= 0)
            k = &tree[static_cast<std::size_t>(properties[k->Property] > k->SplitValue ? k->LeftChild : k->RightChild)];
        return *k;
    }
    static std::int32_t ZahlEigenschaften(const std::vector<JpegXlTreeNode>& tree) noexcept;
};

}  // namespace orvane::bilder
