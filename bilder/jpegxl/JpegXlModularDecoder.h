#pragma once

// Modular channel decoding of ISO/IEC 18181-1: walking the context tree with a sample's
// property vector.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlTreeNode.h"

namespace orvane::bilder {

class JpegXlModularDecoder {
public:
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
