// Netpbm P1 to P6. Only UngueltigeDaten and NichtUnterstuetzt (and UeberlaufFehler) may escape.
#include <cstdint>
#include <span>

#include "bilder/PnmDecoder.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        orvane::bilder::PnmDecoder::Decode(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    } catch (const orvane::plattform::UeberlaufFehler&) {
    }
    return 0;
}
