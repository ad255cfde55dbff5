// The AV1 frame walk over whole OBU streams. Only UngueltigeDaten and NichtUnterstuetzt may
// escape.
#include <cstdint>
#include <span>

#include "bilder/av1/Av1FrameReconstructor.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    try {
        orvane::bilder::av1::Av1FrameReconstructor::Run(std::span<const std::uint8_t>(daten, groesse));
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
