#pragma once

// The AV1 fuzz target skips streams whose frame is larger than 256 x 256 pixels. A mutated frame
// header may declare up to the decoder's own cap of megapixels, and the tile data, read past its
// end as zeros, then decodes block by block over the whole area: under coverage instrumentation
// that takes tens of milliseconds and hits counters of every size, so the fuzzer's bookkeeping of
// features takes more time still. Every code path of the decoder is reached in small frames
// (several superblocks and tiles, odd sizes, all block and transform sizes); the cap itself is
// covered by the unit tests. The frame is found as the decoder finds it: the first frame header
// after a sequence header.

#include <cstdint>
#include <optional>
#include <span>

#include "bilder/av1/Av1FrameHeader.h"
#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "plattform/Fehler.h"

namespace orvane::fuzz {

inline constexpr std::int64_t Av1FuzzPixel = 256 * 256;

inline bool Av1ZuGross(std::span<const std::uint8_t> bytes) {
    using namespace bilder::av1;
    try {
        std::optional<Av1SequenceHeader> sequenz;
        for (const Av1ObuInfo& o : Av1Obu::Enumerate(bytes)) {
            if (o.PayloadOffset < 0 || o.PayloadLength < 0 ||
                o.PayloadOffset + o.PayloadLength > static_cast<std::int64_t>(bytes.size()))
                return false;
            const auto teil = bytes.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
            if (o.Type == Av1ObuType::SequenceHeader) {
                sequenz = Av1SequenceHeader::Parse(teil);
            } else if (o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) {
                if (!sequenz) return false;
                const Av1FrameHeader kopf = Av1FrameHeader::Parse(teil, &*sequenz);
                return std::int64_t{kopf.FrameWidth} * kopf.FrameHeight > Av1FuzzPixel;
            }
        }
    } catch (const plattform::Fehler&) {
    }
    return false;
}

}  // namespace orvane::fuzz
