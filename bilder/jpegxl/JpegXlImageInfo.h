/*
 * Holds the result of header parsing as a plain record whose initial values are those of an
 * all-default header, so the parser only writes what the stream states. Larger parts are shared
 * pointers to constant data: copies of the record are cheap and must not change what they point
 * to. Channel counts are computed from the list on request.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/jpegxl/JpegXlColourSpace.h"
#include "bilder/jpegxl/JpegXlExtraChannel.h"
#include "bilder/jpegxl/JpegXlFarbkodierung.h"
#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

using JpegXlFloats = std::shared_ptr<const std::vector<float>>;

// What the headers of a JPEG XL codestream say about the image. Defaults of ISO/IEC 18181-1 are
// shared instances that records keeping them refer to.
struct JpegXlImageInfo {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // 1 for grey and 3 otherwise; extra channels are not included.
    std::int32_t ColourChannels = 3;
    std::int32_t BitsPerSample = 8;
    // 0 for integer samples, otherwise 2 to 8.
    std::int32_t ExponentBitsPerSample = 0;
    JpegXlColourSpace ColourSpace = JpegXlColourSpace::Rgb;
    // 1 to 8, the 3-bit field plus one.
    std::int32_t Orientation = 1;
    bool XybEncoded = true;
    bool WantsIccProfile = false;
    bool HasPreview = false;
    bool HasAnimation = false;
    std::shared_ptr<const std::vector<JpegXlExtraChannel>> ExtraChannelList = KeineZusatzkanaele();
    bool HasTimecodes = false;
    float IntensityTarget = 255;
    JpegXlFloats OpsinInverseMatrix = StandardOpsinInverse();
    JpegXlFloats OpsinBias = StandardOpsinBias();
    JpegXlFloats QuantBias = StandardQuantBias();
    JpegXlFarbkodierung ColourEncoding;
    // Null until ReadHeaders has read a profile; ReadMetadata alone only sets WantsIccProfile.
    std::shared_ptr<const plattform::Bytes> IccProfileData;
    // Null if the stream has no custom weights, otherwise three entries of which some may be null.
    std::shared_ptr<const std::vector<JpegXlFloats>> UpsamplingWeights;

    // A null list counts as no channels.
    std::int32_t ExtraChannels() const noexcept {
        return ExtraChannelList ? static_cast<std::int32_t>(ExtraChannelList->size()) : 0;
    }
    bool HasAlpha() const noexcept {
        if (!ExtraChannelList) return false;
        for (const JpegXlExtraChannel& c : *ExtraChannelList)
            if (c.Type == JpegXlExtraChannelType::Alpha) return true;
        return false;
    }
    // A grey image with one alpha channel has 1 + 1 = 2.
    std::int32_t TotalChannels() const noexcept { return ColourChannels + ExtraChannels(); }

    static const std::shared_ptr<const std::vector<JpegXlExtraChannel>>& KeineZusatzkanaele();
    static const JpegXlFloats& StandardOpsinInverse();
    static const JpegXlFloats& StandardOpsinBias();
    static const JpegXlFloats& StandardQuantBias();

    // Names all fields in the order of their declaration; a new field has to be entered by hand.
    ORVANE_DATENSATZ(JpegXlImageInfo, Width, Height, ColourChannels, BitsPerSample, ExponentBitsPerSample, ColourSpace,
                     Orientation, XybEncoded, WantsIccProfile, HasPreview, HasAnimation, ExtraChannelList,
                     HasTimecodes, IntensityTarget, OpsinInverseMatrix, OpsinBias, QuantBias, ColourEncoding,
                     IccProfileData, UpsamplingWeights)
    ORVANE_BERECHNET(ExtraChannels(), HasAlpha(), TotalChannels())
    ORVANE_UNGEDRUCKT(IntensityTarget, OpsinInverseMatrix, OpsinBias, QuantBias, ColourEncoding, IccProfileData,
                      UpsamplingWeights)
};

}  // namespace orvane::bilder
