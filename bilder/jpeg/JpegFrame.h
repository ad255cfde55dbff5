#pragma once

// One DCT-based JPEG frame (ITU-T T.81) while its scans arrive: sequential or progressive,
// Huffman or arithmetic coding, 8 or 12 bits, 1, 3 or 4 components. DecodeScan fills the
// coefficient stores; Finish dequantises and inverse-transforms them into sample planes; ToImage
// upsamples and converts to grey, RGB or CMYK. A sequential frame whose one scan carries every
// component and can be followed by nothing that changes its tables reconstructs each MCU row as
// soon as it is decoded instead of keeping the whole-frame coefficient store.
//
// The frame relies on the checks of the frame header: precision 8 or 12, 1..65535 samples each
// way and at most the pixel cap, every H and V in 1..4 and dividing the largest.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bilder/DecodedImage.h"
#include "bilder/jpeg/JpegArithmeticAcModel.h"
#include "bilder/jpeg/JpegArithmeticDcModel.h"
#include "bilder/jpeg/JpegBitReader.h"
#include "bilder/jpeg/JpegComponent.h"
#include "bilder/jpeg/JpegHuffmanTable.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

using HuffmanSlots = std::array<std::shared_ptr<const JpegHuffmanTable>, 4>;
using QuantSlots = std::array<std::optional<std::array<std::int32_t, 64>>, 4>;

class JpegFrame {
public:
    JpegFrame(std::int32_t width, std::int32_t height, std::vector<JpegComponent> components,
              std::int32_t adobeTransform, bool progressive, bool arithmetic, std::int32_t precision);

    void DecodeScan(plattform::ByteSicht daten, plattform::ByteSicht sos, std::size_t entropieStart,
                    const HuffmanSlots& dcTables, const HuffmanSlots& acTables, std::uint16_t restartInterval,
                    const std::array<std::int32_t, 4>& dcL, const std::array<std::int32_t, 4>& dcU,
                    const std::array<std::int32_t, 4>& acKx, const QuantSlots* endgueltig = nullptr);
    void PrepareComponents();
    void Finish(const QuantSlots& tables);
    DecodedImage ToImage() const;

    // JFIF conversion of 8-bit samples: R in bits 0..7, G in 8..15, B in 16..23.
    static std::uint32_t YCbCrToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr);
    // The arithmetic DC predictor is a signed 16-bit value: sums wrap to -32768..32767.
    static std::int32_t ArithmetischerDc(std::int32_t predictor, std::int32_t difference) noexcept {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(predictor + difference));
    }

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    std::int32_t MaxH() const noexcept { return maxH_; }
    std::int32_t MaxV() const noexcept { return maxV_; }
    const std::vector<JpegComponent>& Components() const noexcept { return components_; }

private:
    struct Scan {
        std::vector<std::size_t> Komponenten;
        int Ss = 0, Se = 63, Ah = 0, Al = 0;
    };
    struct Kontext;
    template <typename T>
    class Zeilenwandler;

    void StreamBeginnen();
    // Converts every output row whose source lines lie in the finished block rows.
    void StreamAusgeben(const std::vector<std::int32_t>& fertigeBlockzeilen);

    Scan ReadScanHeader(plattform::ByteSicht sos, const HuffmanSlots& dcTables, const HuffmanSlots& acTables);
    void DecodeBlockHuffman(Kontext& k, JpegComponent& c, std::int32_t* block);
    void DecodeBlockArithmetic(Kontext& k, JpegComponent& c, std::int32_t* block);
    void DecodeAcRefine(Kontext& k, const JpegHuffmanTable& ac, std::int32_t* block);
    // Dequantises and inverse-transforms block row `by` of c, whose coefficients start at
    // `koeff`; `leeren` zeroes them afterwards for the next row. With `mitAc` the blocks are
    // already dequantised in natural order, and it says for each whether it has AC coefficients.
    void RekonstruiereBlockzeile(JpegComponent& c, std::int32_t by, std::int32_t* koeff,
                                 const std::array<std::int32_t, 64>& tafel, bool leeren,
                                 const std::uint8_t* mitAc = nullptr) const;

    std::int32_t width_;
    std::int32_t height_;
    std::vector<JpegComponent> components_;
    std::int32_t adobeTransform_;
    bool progressive_;
    bool arithmetic_;
    std::int32_t precision_;
    std::int32_t maxH_ = 1;
    std::int32_t maxV_ = 1;
    bool gestreamt_ = false;
    std::shared_ptr<plattform::Bytes> bild_;
    std::shared_ptr<Zeilenwandler<std::uint8_t>> wandler_;
    std::int32_t fertigeZeilen_ = 0;

    std::int32_t eobRun_ = 0;
    std::int32_t refineState_ = 0;
    std::int32_t refineValue_ = 0;
    std::int32_t refineZeroRun_ = 0;
    std::array<std::unique_ptr<JpegArithmeticDcModel>, 4> dcModels_;
    std::array<std::unique_ptr<JpegArithmeticAcModel>, 4> acModels_;
};

}  // namespace orvane::bilder::jpeg
