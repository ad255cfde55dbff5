// HeifDecoder::Parse on whole files: box walk, item tables, iloc, grids, auxiliaries and the
// HEVC and AV1 decoders below. Only the container's invalid-data errors may escape.
#include <cstdint>
#include <span>

#include "bilder/heif/HeifDecoder.h"
#include "fuzz/HeifGroesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::HeifZuGross(bytes)) return 0;
    try {
        orvane::bilder::heif::HeifDecoder::Parse(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    return 0;
}
