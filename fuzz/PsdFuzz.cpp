// PSD merged images. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/PsdDecoder.h"
#include "plattform/Fehler.h"

// Decodes the whole input as one PSD file and drops the image; the two caught refusals end
// normally, while any other exception stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        orvane::bilder::PsdDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
