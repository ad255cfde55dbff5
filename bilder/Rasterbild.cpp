/*
 * Hands the encoded bytes to the decoder for the named format and returns the picture as 8-bit
 * RGBA. Where a decoder yields something else, a step here closes the gap: an animated cursor
 * gives its first frame, DNG raw data is developed, HEIF is unwrapped, and JPEG XL samples are
 * regrouped and reduced to 8 bits. Nothing is kept between calls, so their order does not matter.
 */
#include "bilder/Rasterbild.h"

#include <algorithm>
#include <string>

#include "bilder/AniDecoder.h"
#include "bilder/BmpDecoder.h"
#include "bilder/GifDecoder.h"
#include "bilder/IcnsDecoder.h"
#include "bilder/IcoDecoder.h"
#include "bilder/PnmDecoder.h"
#include "bilder/PsdDecoder.h"
#include "bilder/TgaDecoder.h"
#include "bilder/dng/DngReader.h"
#include "bilder/heif/HeifDecoder.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/webp/WebPDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::ByteSicht;

namespace {

RgbaImage ErstesAniBild(ByteSicht bytes) {
    const AniCursor zeiger = AniDecoder::Decode(bytes);
    // The tests run left to right, so the frame list is known to exist and to be non-empty before
    // its first entry is looked at. Only the first frame counts: if it has no image, later frames
    // are not tried.
    if (!zeiger.Frames || zeiger.Frames->empty() || !zeiger.Frames->front().Image)
        throw plattform::UngueltigeDaten("Animierter Zeiger: kein Einzelbild liess sich lesen.");
    return *zeiger.Frames->front().Image;
}

}  // namespace

RgbaImage Rasterbild::Dekodiere(Rasterformat format, ByteSicht bytes) {
    switch (format) {
        case Rasterformat::Dng: {
            const dng::DngRawImage roh = dng::DngReader::ReadRaw(bytes);
            return dng::DngReader::Develop(&roh);
        }
        case Rasterformat::Gif: return GifDecoder::Decode(bytes);
        case Rasterformat::WebP: return WebPDecoder::Decode(bytes);
        case Rasterformat::Ani: return ErstesAniBild(bytes);
        case Rasterformat::Heif: {
            heif::HeifImageInfo info = heif::HeifDecoder::Parse(bytes);
            // Parsing can succeed without yielding an image; the status text then goes into the
            // error as the reason.
            if (info.Image) return *info.Image;
            throw plattform::NichtUnterstuetzt("HEIF/HEIC nicht einbettbar: " + info.Status);
        }
        case Rasterformat::JpegXl: return AusJpegXl(bytes);
        case Rasterformat::Jpeg2000: return AusJpeg2000(bytes);
        case Rasterformat::Ico: return IcoDecoder::Decode(bytes);
        case Rasterformat::Psd: return PsdDecoder::Decode(bytes);
        case Rasterformat::Pnm: return PnmDecoder::Decode(bytes);
        case Rasterformat::Bmp: return BmpDecoder::Decode(bytes);
        case Rasterformat::Icns: return IcnsDecoder::Decode(bytes);
        case Rasterformat::Tga: return TgaDecoder::Decode(bytes);
        case Rasterformat::Jpeg:
        case Rasterformat::Png:
        case Rasterformat::Tiff: break;
    }
    // Reached by the three formats above and, as the switch has no default, by a number outside
    // the enum.
    throw plattform::BereichsFehler("JPEG, PNG und TIFF werden nicht zu RGBA dekodiert.", "format");
}

RgbaImage Rasterbild::AusJpegXl(ByteSicht bytes) {
    const JpegXlDecodedImage bild = JpegXlDecoder::Decode(bytes, false);
    const int farben = bild.ColourChannels;
    const int spp = bild.SamplesPerPixel();
    const auto pixel = static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height);
    // Dividing the sample count by the samples per pixel avoids a product that could overflow, and
    // max(spp, 1) avoids a division by zero. Two colour channels are refused because the loop
    // takes either one sample for grey or three for RGB. A negative AlphaChannel means no alpha.
    if (!bild.Samples || farben < 1 || bild.Samples->size() / static_cast<std::size_t>(std::max(spp, 1)) < pixel ||
        (farben != 1 && farben < 3) || bild.AlphaChannel >= bild.ExtraChannels)
        throw plattform::UngueltigeDaten("JPEG XL: das dekodierte Bild passt nicht zu seinen Kanaelen.");
    const int shift = bild.BitsPerSample - 8;
    const auto& s = *bild.Samples;
    plattform::Bytes rgba(pixel * 4);
    for (std::size_t i = 0; i < pixel; ++i) {
        // Samples lie interleaved, spp per pixel, with the colours first and the extra channels
        // after them. With 3 colours and AlphaChannel 0, alpha is at basis + 3.
        const std::size_t basis = i * static_cast<std::size_t>(spp);
        const std::uint8_t r = Auf8Bit(s[basis], shift);
        rgba[4 * i] = r;
        rgba[4 * i + 1] = farben == 1 ? r : Auf8Bit(s[basis + 1], shift);
        rgba[4 * i + 2] = farben == 1 ? r : Auf8Bit(s[basis + 2], shift);
        rgba[4 * i + 3] = bild.AlphaChannel >= 0
                              ? Auf8Bit(s[basis + static_cast<std::size_t>(farben + bild.AlphaChannel)], shift)
                              : std::uint8_t{255};
    }
    return RgbaImage(bild.Width, bild.Height, std::make_shared<const plattform::Bytes>(std::move(rgba)));
}

RgbaImage Rasterbild::AusJpeg2000(ByteSicht bytes) { return IcnsDecoder::FromJpeg2000(bytes); }

std::uint8_t Rasterbild::Auf8Bit(std::int64_t v, std::int32_t shift) noexcept {
    // Clamping follows the shift, so negative samples become 0 and too large ones 255. At 12 bits
    // the shift is 4 and 4095 becomes 255.
    if (shift > 0) return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v >> std::min(shift, 62), 0, 255));
    if (shift == 0 || shift <= -8) return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
    // Fewer than 8 bits: scaled by the depth, so that the largest value is white.
    const std::int64_t max = (std::int64_t{1} << (8 + shift)) - 1;
    // Adding max / 2 rounds to nearest: at 5 bits max is 31, and 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((std::clamp<std::int64_t>(v, 0, max) * 255 + max / 2) / max);
}

}  // namespace orvane::bilder
