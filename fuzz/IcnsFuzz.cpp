// Apple icon files with their PNG and JPEG 2000 elements. Only UngueltigeDaten and
// NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/IcnsDecoder.h"
#include "fuzz/Jpeg2000Groesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::Jpeg2000ZuGross(bytes)) return 0;
    try {
        orvane::bilder::IcnsDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
