#include "bilder/jpegxl/JpegXlModularDecoder.h"

#include <algorithm>

namespace orvane::bilder {

std::int32_t JpegXlModularDecoder::ZahlEigenschaften(const std::vector<JpegXlTreeNode>& tree) noexcept {
    std::int32_t m = 0;
    for (const JpegXlTreeNode& k : tree) m = std::max(m, k.Property + 1);
    return m <= 16 ? 16 : 16 + 4 * ((m - 16 + 3) / 4);
}

}  // namespace orvane::bilder
