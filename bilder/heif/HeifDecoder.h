#pragma once

// HEIF and AVIF still images: the ISO/IEC 14496-12 box structure, the ISO/IEC 23008-12 item
// model and the AV1 Image File Format's av01 items. The primary item is decoded where it is an
// HEVC intra picture (hvc1, hev1; with alpha and depth auxiliaries), a grid of HEVC tiles, or an
// AV1 still picture (with an alpha auxiliary); anything else is parsed as far as the container
// goes and answered with a German status instead of pixels. An AV1 picture whose alpha item does
// not decode gives no pixels: without its transparency the picture would be wrong.
//
// Of the item properties only ispe, hvcC, av1C and auxC are read: no colour information,
// rotation, mirroring or clean aperture is applied. An HEVC picture is cut to its ispe size,
// which may be smaller than the coded size by less than one CTB. Item data is sliced from the
// input in place; item locations stored in idat (construction method 1) or by reference are not
// followed. Malformed container structure raises an invalid-data error; everything that fails
// below the container is reported through the status.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bilder/Rgba64Image.h"
#include "bilder/RgbaImage.h"
#include "bilder/heif/Box.h"
#include "bilder/heif/HeifDatei.h"
#include "bilder/heif/HeifImageInfo.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::heif {

class HeifDecoder {
public:
    static constexpr std::size_t MaxBoxes = 100001;  // per nesting level
    static constexpr std::int64_t MaxPixels = 64000000;

    static HeifImageInfo Parse(plattform::ByteSicht bytes);

    // The boxes between the absolute offsets start and end of the file.
    static std::vector<Box> ReadBoxes(plattform::ByteSicht file, std::int64_t start, std::int64_t end);
    // A big-endian value of 0 to 15 bytes (only the low 64 bits kept); raises past the block.
    static std::uint64_t ReadSizedValue(plattform::ByteSicht block, std::int64_t& position, int size);

    static std::string ChromaName(int chromaFormatIdc);
    // Coded size against the ispe size: minimum CB and CTB sizes sane, the coded size whole
    // minimum CBs, and at least the ispe size but less than one CTB more.
    static bool KodierteGroessePasstZurIspe(const hevc::HevcSequenceParameterSet& sps, std::int32_t ispeW,
                                            std::int32_t ispeH);
    // The first slice NAL unit (types below 32) of length-prefixed image data, header included.
    static std::optional<plattform::Bytes> ExtractFirstSliceNal(plattform::ByteSicht extent, int nalLengthSize);

    // Alpha from the auxiliary image's luma-weighted grey (8 bits) or red value (16 bits); an
    // auxiliary of another size leaves main unchanged.
    static RgbaImage ApplyAlphaAuxiliary(const RgbaImage& main, const RgbaImage& alpha);
    static Rgba64Image ApplyAlphaAuxiliary64(const Rgba64Image& main, const Rgba64Image& alpha);

private:
    using Picture = hevc::HevcPictureDecoder::Picture;

    // What stopped the pixels, for the status: each names the first cause found.
    struct Befund {
        std::string Av1Reason;  // the AV1 decoder's reason when the item gave no frame
        // An AV1 alpha auxiliary that did not decode: its item, the decoder's reason and the
        // size of the main frame that decoded without it.
        std::optional<std::int32_t> AlphaItem;
        std::string AlphaReason;
        std::int32_t FrameWidth = 0, FrameHeight = 0;
        std::string GridReason;  // why a grid was not composed
    };

    static void DecodeHevcItem(const HeifDatei& datei, HeifImageInfo& info);
    static void DecodeAv1Item(const HeifDatei& datei, HeifImageInfo& info, Befund& befund);
    // Empty when the grid was composed, else why not.
    static std::string TryComposeGrid(const HeifDatei& datei, HeifImageInfo& info);
    static std::optional<hevc::HevcSequenceParameterSet> TryParseSps(const HeifDatei& datei, std::int32_t item);
    // The picture cut to the ispe size where one is given (ispeW and ispeH above 0).
    static std::optional<Picture> TryDecodeHevcPicture(const HeifDatei& datei, std::int32_t item,
                                                       const hevc::HevcSequenceParameterSet& sps, std::int32_t ispeW,
                                                       std::int32_t ispeH);
    static std::optional<Picture> TryDecodeAuxiliaryPicture(const HeifDatei& datei, std::int32_t item,
                                                            std::string_view urn);
    static std::string Status(const HeifImageInfo& info, const Befund& befund);
    // A size as the statuses write it: "WxH".
    static std::string Masse(std::int64_t w, std::int64_t h);
};

}  // namespace orvane::bilder::heif
