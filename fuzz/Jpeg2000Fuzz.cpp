// JPEG 2000 codestreams and JP2 files. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"
#include "fuzz/Jpeg2000Groesse.h"
#include "plattform/Fehler.h"

// Decodes the input as a JPEG 2000 image, but only after the size filter has let it through,
// because decoding costs time by the declared size and not by the input's length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::Jpeg2000ZuGross(bytes)) return 0;
    try {
        orvane::bilder::jpeg2000::Jpeg2000ImageDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
