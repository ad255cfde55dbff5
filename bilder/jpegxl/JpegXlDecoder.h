#pragma once

// JPEG XL files (ISO/IEC 18181-2 container or bare ISO/IEC 18181-1 codestream) into integer
// samples. A single lossless frame takes the direct integer path; other modular frames are
// decoded to float planes, blended onto the canvas with the reference slots, and the first
// displayed frame is quantised. VarDCT, XYB colour, patches, noise, restoration filters and
// upsampling are refused as unsupported, naming the step. Sizes are checked against the pixel cap
// before any channel is allocated; sections are views into the codestream.

#include <cstdint>
#include <array>
#include <optional>
#include <vector>
#include <utility>

#include "bilder/jpegxl/JpegXlDecodedImage.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "bilder/jpegxl/JpegXlModularFrame.h"
#include "bilder/jpegxl/JpegXlReferenz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlDecoder {
public:
    struct RahmenErgebnis {
        std::int32_t Breite = 0;
        std::int32_t Hoehe = 0;
        JpegXlEbenen Farbe;
        JpegXlEbenen Zusatz;
        // A last full frame whose rows went to the output as its filters finished them: the image.
        std::optional<JpegXlDecodedImage> Fertig;
    };
    using Slots = std::array<std::optional<JpegXlReferenz>, 4>;

    static JpegXlDecodedImage Decode(plattform::ByteSicht bytes, bool dither = false);

    static std::pair<std::int32_t, std::int32_t> Rahmengroesse(const JpegXlImageInfo& info, const JpegXlFrameHeader& header);
    static std::array<float, 3> LiesDcQuant(JpegXlBitReader& reader);
    static std::vector<float> Zuschneiden(std::vector<float> plane, std::int64_t sourceStride, std::int64_t width,
                                          std::int64_t rows);
    static JpegXlEbenen FarbeNachAusgabe(JpegXlEbenen colour, const JpegXlFrameHeader& header, const JpegXlImageInfo& info);
    static std::pair<JpegXlEbenen, JpegXlEbenen> Mische(const JpegXlImageInfo& info, const JpegXlFrameHeader& header,
                                                        const RahmenErgebnis& r, JpegXlEbenen output, const Slots& slots);
    static float MischeWert(const JpegXlBlendInfo& info, float alt, float neu, float alpha) noexcept;
    static JpegXlDecodedImage Quantisiere(const JpegXlEbenen& colour, const JpegXlEbenen& extra, const JpegXlImageInfo& info,
                                          bool dither);
    // A last frame that replaces the whole canvas with three colour planes in XYB and no extra
    // channels: FarbeUndQuantisiere then gives the samples of FarbeNachAusgabe, Mische and
    // Quantisiere, converting and quantising each piece while it is in the cache.
    static bool FarbeDirekt(const JpegXlFrameHeader& header, const JpegXlImageInfo& info, const RahmenErgebnis& r, bool dither);
    static bool FarbeDirekt(const JpegXlFrameHeader& header, const JpegXlImageInfo& info, std::int64_t width, std::int64_t height,
                            bool dither);
    static JpegXlDecodedImage FarbeUndQuantisiere(JpegXlEbenen colour, const JpegXlImageInfo& info);
    // Rows [y0, y1) of such a frame's XYB planes (rows stride apart) into their interleaved samples
    // of the image; the planes' rows serve the conversion as scratch space, their values left undefined.
    static void FarbeUndQuantisiereZeilen(JpegXlEbenen& colour, std::int64_t stride, std::int64_t y0, std::int64_t y1,
                                          const JpegXlImageInfo& info, std::int32_t* samples);
    static void FarbeUndQuantisiereZeilen(JpegXlRohEbenen& colour, std::int64_t stride, std::int64_t y0, std::int64_t y1,
                                          const JpegXlImageInfo& info, std::int32_t* samples);
    static JpegXlDecodedImage FarbigesBild(const JpegXlImageInfo& info, std::vector<std::int32_t> samples);
    static JpegXlDecodedImage BaueBild(const JpegXlModularImage& image, const JpegXlImageInfo& info);
    // The decoded image of interleaved samples with this many extra channels; the alpha channel
    // is the first extra channel of that type.
    static JpegXlDecodedImage Bild(const JpegXlImageInfo& info, std::int32_t extraChannels, std::vector<std::int32_t> samples);
    // width × height ≤ 64,000,000 and that times channels ≤ 256,000,000, in 64 bits.
    static void PruefeGroesse(std::int64_t width, std::int64_t height, std::int64_t channels);
};

}  // namespace orvane::bilder
