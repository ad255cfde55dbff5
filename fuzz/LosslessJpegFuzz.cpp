// Lossless JPEG files (SOF3 and SOF11). Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/jpeg/LosslessJpegDecoder.h"
#include "fuzz/JpegGroesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::JpegZuGross(bytes)) return 0;
    try {
        orvane::bilder::jpeg::LosslessJpegDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
