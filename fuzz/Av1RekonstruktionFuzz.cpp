// The AV1 decoder entry over whole OBU streams: walk, prediction, reconstruction, post-filters
// and both colour outputs, for frames of up to 256 x 256 pixels (see Av1Groesse.h). Refusals come
// back as reasons; no error may escape.
#include <cstdint>
#include <span>
#include <string>

#include "bilder/av1/Av1Reconstruction.h"
#include "fuzz/Av1Groesse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (orvane::fuzz::Av1ZuGross(std::span<const std::uint8_t>(daten, groesse))) return 0;
    std::string grund;
    const auto frame = orvane::bilder::av1::Av1Reconstruction::Decode(std::span<const std::uint8_t>(daten, groesse), grund);
    if (frame && std::int64_t{frame->Width} * frame->Height <= 1 << 20) {
        orvane::bilder::av1::Av1Reconstruction::ToRgba(frame);
        orvane::bilder::av1::Av1Reconstruction::ToRgba64(frame);
    }
    return 0;
}
