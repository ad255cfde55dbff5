#pragma once

// Meta-adaptive context trees of ISO/IEC 18181-1 modular mode: decoded from six entropy-coded
// contexts, validated without recursion (the split values must narrow each property's range) so
// that traversal can trust every child index.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlTreeNode.h"

namespace orvane::bilder {

class JpegXlModularTree {
public:
    static constexpr std::int64_t HoechsteKnoten = 1 << 22;
    static constexpr std::size_t HoechsteTiefe = 2048;

    static std::vector<JpegXlTreeNode> Decode(JpegXlBitReader& reader, std::int64_t nodeLimit);
    static std::vector<JpegXlTreeNode> DecodeNodes(JpegXlBitReader& reader, JpegXlAnsReader& ans, std::int64_t nodeLimit);
    static void Validate(const std::vector<JpegXlTreeNode>& nodes);
};

}  // namespace orvane::bilder
