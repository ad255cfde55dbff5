#pragma once

// The fuzz targets skip JPEG XL inputs whose image or any frame up to the last declares more than
// 65,536 samples: legitimately tiny files may declare large flat images or frames, and decoding
// those takes time in proportion to their pixels. Several groups and DC groups still fit (a frame
// of 2049 x 2 pixels has two of each). The walk reads every frame header and
// table of contents.
//
// They skip embedded ICC streams of more than 16 KiB too: symbols of a one-symbol code take no
// bits, so a few bytes may declare the reader's own bound of 256 bytes per bit plus 2 MiB, a
// tenth of a second per input under the sanitizers. The seeds' profiles take under 8 KiB; the
// bound itself is covered by the unit tests.

#include <algorithm>
#include <cstdint>
#include <span>

#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameReader.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "plattform/Fehler.h"

namespace orvane::fuzz {

// The JPEG XL target's own, lower limit: its seeds declare at most 16,128 samples, and a frame of
// 2049 x 2 pixels with four channels (two groups and two DC groups) still fits.
inline constexpr std::int64_t JpegXlFuzzSamples = 2049 * 2 * 4;

inline constexpr std::uint64_t JpegXlFuzzIccBytes = 1 << 14;

// The size an ICC stream at the reader's place declares; the reader stays where it is.
inline bool JpegXlIccZuGross(const bilder::JpegXlBitReader& r) {
    bilder::JpegXlBitReader kopie = r;
    return kopie.ReadU64() > JpegXlFuzzIccBytes;
}

// w x h pixels of c channels; a product past the 64 bits (each side may be near 2^30, the channels
// past 4,000) counts as the largest number.
inline std::int64_t JpegXlSamples(std::uint64_t w, std::uint64_t h, std::uint64_t c) {
    std::int64_t n = 0;
    if (__builtin_mul_overflow(w, h, &n) || __builtin_mul_overflow(n, c, &n)) return INT64_MAX;
    return n;
}

inline bool JpegXlZuGross(std::span<const std::uint8_t> bytes, std::int64_t grenze = 1 << 16) {
    using namespace bilder;
    std::int64_t groessterRahmen = 0;
    try {
        orvane::plattform::Bytes puffer;
        const auto codestream = JpegXlContainer::ExtractCodestream(bytes, puffer);
        const auto [kopf, icc] = JpegXlImageHeader::ReadMetadata(codestream);
        if (kopf.WantsIccProfile && JpegXlIccZuGross(icc)) return true;
        auto [info, leser] = JpegXlImageHeader::ReadHeaders(codestream);
        groessterRahmen = JpegXlSamples(info.Width, info.Height, info.TotalChannels());
        std::uint64_t start = static_cast<std::uint64_t>(leser.Position() / 8);
        for (int rahmen = 0; rahmen < 4096 && start < codestream.size(); ++rahmen) {
            JpegXlBitReader r(codestream.subspan(start));
            const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
            const auto [w, hoehe] = JpegXlDecoder::Rahmengroesse(info, h);
            groessterRahmen = std::max(groessterRahmen, JpegXlSamples(w, hoehe, info.TotalChannels()));
            // The group counts of a frame this large need not fit the dimensions' 32-bit products.
            if (groessterRahmen > grenze) return true;
            const JpegXlFrameDimensions d = JpegXlFrameDimensions::From(w, hoehe, h);
            const std::int64_t n = d.NumGroups() == 1 && h.NumPasses == 1
                                       ? 1
                                       : std::int64_t{d.NumDcGroups()} + std::int64_t{d.NumGroups()} * h.NumPasses + 2;
            const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, n);
            std::uint64_t ende = 0;
            for (std::size_t i = 0; i < toc.Sizes.size(); ++i)
                ende = std::max<std::uint64_t>(ende, static_cast<std::uint64_t>(toc.Offsets[i]) + toc.Sizes[i]);
            if (h.IsLast) break;
            start += static_cast<std::uint64_t>(r.Position() / 8) + ende;
        }
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    } catch (const orvane::plattform::UeberlaufFehler&) {
    }
    return groessterRahmen > grenze;
}

}  // namespace orvane::fuzz
