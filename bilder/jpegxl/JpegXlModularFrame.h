#pragma once

// The modular streams of one frame: the global stream with the optional global tree, then the
// LF groups and the groups of every pass, each copied into the frame-wide image; Finish undoes
// the global transforms.

#include <cstdint>
#include <optional>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsCode.h"
#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "bilder/jpegxl/JpegXlModularImage.h"
#include "bilder/jpegxl/JpegXlTreeNode.h"
#include "bilder/jpegxl/JpegXlWeightedHeader.h"

namespace orvane::bilder {

class JpegXlModularFrame {
public:
    static JpegXlModularFrame ReadGlobal(JpegXlBitReader& reader, const JpegXlImageInfo& info,
                                         const JpegXlFrameHeader& header, const JpegXlFrameDimensions& dims,
                                         std::int32_t frameWidth, std::int32_t frameHeight);
    void LiesGruppe(JpegXlBitReader& reader, std::int32_t group, std::int32_t minShift, std::int32_t maxShift,
                    std::int32_t streamId, bool lfGroup);
    void ReadAcGroup(JpegXlBitReader& reader, std::int32_t group, std::int32_t pass);
    void Finish();

    static std::int32_t Log2(std::int64_t n) noexcept;

    JpegXlFrameDimensions Dims;
    JpegXlFrameHeader Header;
    JpegXlModularImage Image;
    std::optional<std::vector<JpegXlTreeNode>> GlobalTree;
    std::optional<JpegXlAnsCode> GlobalCode;
    JpegXlWeightedHeader GlobalWeighted;
    std::int32_t ColourChannels = 0;
};

}  // namespace orvane::bilder
