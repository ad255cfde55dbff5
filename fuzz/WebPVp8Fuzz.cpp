// One VP8 key frame (the payload of a `VP8 ` chunk). Only UngueltigeDaten and NichtUnterstuetzt
// may escape.
#include <cstdint>
#include <span>

#include "bilder/webp/Vp8LossyDecoder.h"
#include "fuzz/WebPGroesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::Vp8ZuGross(bytes)) return 0;
    try {
        orvane::bilder::Vp8LossyDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
