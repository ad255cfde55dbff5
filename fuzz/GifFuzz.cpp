// GIF, first image and animation. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/GifDecoder.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        orvane::bilder::GifDecoder::Decode(bytes);
        orvane::bilder::GifDecoder::DecodeAnimation(bytes, 4'000'000);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
