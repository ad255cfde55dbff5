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
    // The tree one channel of one stream walks: splits on the channel index (property 0) and the
    // stream (property 1) are decided ahead, the kept nodes numbered breadth-first. It reaches the
    // same leaf as the whole tree for every sample of that channel. The tree must be validated.
    static std::vector<JpegXlTreeNode> Beschneide(const std::vector<JpegXlTreeNode>& nodes, std::int32_t channel,
                                                  std::int32_t stream);
};

}  // namespace orvane::bilder
