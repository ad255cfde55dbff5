// JPEG XL files: a walk over every frame header and table of contents up to the last frame, then
// the decoder itself. Only UngueltigeDaten, NichtUnterstuetzt and the overflow error of the frame
// dimensions may escape.
#include <algorithm>
#include <cstdint>
#include <span>

#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameReader.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    // Legitimately tiny files may declare large flat images or frames; decoding those takes time
    // in proportion to their pixels, so the harness decodes only small ones.
    std::int64_t groessterRahmen = 0;
    try {
        orvane::plattform::Bytes puffer;
        const auto codestream = JpegXlContainer::ExtractCodestream(bytes, puffer);
        auto [info, leser] = JpegXlImageHeader::ReadHeaders(codestream);
        groessterRahmen = std::int64_t{info.Width} * info.Height * info.TotalChannels();
        std::uint64_t start = static_cast<std::uint64_t>(leser.Position() / 8);
        for (int rahmen = 0; rahmen < 4096 && start < codestream.size(); ++rahmen) {
            JpegXlBitReader r(codestream.subspan(start));
            const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
            const auto [w, hoehe] = JpegXlDecoder::Rahmengroesse(info, h);
            groessterRahmen = std::max(groessterRahmen, std::int64_t{w} * hoehe * info.TotalChannels());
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
    if (groessterRahmen > (1 << 20)) return 0;
    try {
        JpegXlDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    } catch (const orvane::plattform::UeberlaufFehler&) {
    }
    return 0;
}
