// BMP files. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/BmpDecoder.h"
#include "fuzz/BmpGroesse.h"
#include "plattform/Fehler.h"

// Decodes the input as one BMP, after BmpZuGross has turned away run-length images whose declared
// size would make a single run too slow.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::BmpZuGross(bytes)) return 0;
    try {
        orvane::bilder::BmpDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
