// WebP container, still and animated (a still file goes through Decode inside DecodeAnimation). Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/webp/WebPDecoder.h"
#include "fuzz/WebPGroesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::WebPZuGross(bytes)) return 0;
    try {
        orvane::bilder::WebPDecoder::DecodeAnimation(bytes, 4'000'000);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
