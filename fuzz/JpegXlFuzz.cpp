// JPEG XL files of small declared frames (see JpegXlGroesse.h) through the decoder: a mutated size
// field would otherwise make most inputs decode several times the samples of the largest seed. Only
// UngueltigeDaten, NichtUnterstuetzt and the overflow error of the frame dimensions may escape.
#include <cstdint>
#include <span>

#include "bilder/jpegxl/JpegXlDecoder.h"
#include "fuzz/JpegXlGroesse.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::JpegXlZuGross(bytes, orvane::fuzz::JpegXlFuzzSamples)) return 0;
    try {
        JpegXlDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    } catch (const orvane::plattform::UeberlaufFehler&) {
    }
    return 0;
}
