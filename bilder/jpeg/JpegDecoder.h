#pragma once

// JPEG files (ITU-T T.81 with the JFIF and Adobe variants): the marker walk, the table and frame
// segments, and the hand-over of every scan to the frame decoder. Sequential and progressive
// frames with Huffman or arithmetic coding at 8 or 12 bits become grey, RGB or CMYK samples.
// Lossless frames are found by a pre-scan that never fails; hierarchical frames are refused.
//
// Colour handling rests on the last Adobe APP14 transform before the frame header and on the
// component identifiers only; JFIF, EXIF and ICC segments are skipped like any other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bilder/DecodedImage.h"
#include "bilder/jpeg/JpegFrame.h"
#include "bilder/jpeg/LosslessJpegImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

class JpegDecoder {
public:
    static DecodedImage Decode(plattform::ByteSicht data);

    struct Verlustfrei {
        bool Gefunden = false;
        std::int32_t Frametyp = 0;  // 3 or 11 when found
        std::vector<std::uint8_t> Kennungen;
        std::int32_t AdobeTransform = -1;
    };
    static Verlustfrei VerlustfreierRahmen(plattform::ByteSicht bytes) noexcept;
    static DecodedImage VerlustfreiAlsBild(const LosslessJpegImage& bild, std::int32_t adobeTransform,
                                           const std::vector<std::uint8_t>& kennungen);

    static JpegFrame ParseFrame(plattform::ByteSicht data);
    static std::size_t FindNextMarker(plattform::ByteSicht bytes, std::size_t start) noexcept;
    static JpegFrame ReadFrameHeader(plattform::ByteSicht payload, std::int32_t adobeTransform, bool progressive,
                                     bool arithmetic);
    static void EnsureSupportedSampling(const std::vector<JpegComponent>& components);
    static void ReadQuantizationTables(plattform::ByteSicht payload, QuantSlots& tables);
    static void ReadHuffmanTables(plattform::ByteSicht payload, HuffmanSlots& dc, HuffmanSlots& ac);
    static void ReadArithmeticConditioning(plattform::ByteSicht payload, std::array<std::int32_t, 4>& lower,
                                           std::array<std::int32_t, 4>& upper, std::array<std::int32_t, 4>& kx);
};

}  // namespace orvane::bilder::jpeg
