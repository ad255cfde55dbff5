#pragma once

// The fuzz targets skip HEIF inputs that declare large pictures: an HEVC or AV1 picture whose
// slice data runs out still decodes to its full declared size, and a grid may name one small
// tile thousands of times, so the container's own caps of 64,000,000 pixels would make such
// mutations multi-second runs. The caps themselves are covered by the unit tests.

#include <cstdint>
#include <span>

#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "bilder/heif/HeifDatei.h"
#include "bilder/hevc/HevcConfiguration.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "plattform/BigEndianLeser.h"

namespace orvane::fuzz {

inline constexpr std::int64_t HeifFuzzPixel = 1 << 18;

inline bool Av1ZuGross(std::span<const std::uint8_t> obus) {
    const auto obu = bilder::av1::Av1Obu::TryFind(obus, bilder::av1::Av1ObuType::SequenceHeader);
    if (!obu) return false;
    const auto s = bilder::av1::Av1SequenceHeader::Parse(
        obus.subspan(static_cast<std::size_t>(obu->PayloadOffset), static_cast<std::size_t>(obu->PayloadLength)));
    return std::int64_t{s.MaxFrameWidth} * s.MaxFrameHeight > HeifFuzzPixel;
}

inline bool HeifZuGross(std::span<const std::uint8_t> bytes) {
    try {
        const bilder::heif::HeifDatei d(bytes);
        for (const auto& p : d.Properties()) {
            const auto c = d.Content(p);
            if (p.Type == "hvcC") {
                const auto config = bilder::hevc::HevcConfiguration::Parse(c.data(), c.size());
                for (const auto& nal : *config.SequenceParameterSets) {
                    const auto sps = bilder::hevc::HevcSequenceParameterSet::Parse(nal.data(), nal.size());
                    if (std::int64_t{sps.PicWidthInLumaSamples} * sps.PicHeightInLumaSamples > HeifFuzzPixel) return true;
                }
            } else if (p.Type == "av1C" && c.size() > 4 && Av1ZuGross(c.subspan(4))) {
                return true;
            }
        }
        const std::int32_t primaer = d.PrimaryItemId();
        if (d.ReadDerivedFrom(primaer).size() > 16) return true;
        auto items = d.ReadReferencesTo("auxl", primaer);
        items.push_back(primaer);
        for (const std::int32_t item : items) {
            const auto extent = d.HoldingIlocExtent(item);
            const auto daten = extent ? d.Slice(*extent) : std::nullopt;
            if (!daten) continue;
            if (d.ItemType(item) == "av01" && Av1ZuGross(*daten)) return true;
            if (d.ItemType(item) == "grid" && daten->size() >= 8) {
                const plattform::BigEndianLeser l(*daten, "");
                const bool breit = (l.U8(1) & 1) != 0;
                const std::int64_t w = breit ? l.U32(4) : l.U16(4);
                const std::int64_t h = breit ? l.U32(8) : l.U16(6);
                if (w > 0 && h > 0 && w > HeifFuzzPixel / h) return true;  // 32-bit sizes: no product
            }
        }
    } catch (...) {
        // Whatever fails here fails in the decoder too, fast.
    }
    return false;
}

}  // namespace orvane::fuzz
