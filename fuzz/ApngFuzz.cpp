// Animated PNG. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/ApngImage.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        orvane::bilder::ApngImage::IsAnimated(bytes);
        // A small budget keeps the frame copies within the fuzzer's memory.
        orvane::bilder::ApngImage::DecodeAnimation(bytes, 4'000'000);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
