// DNG files: the raw read and, when it succeeds, the development. Only UngueltigeDaten and
// NichtUnterstuetzt may escape.
#include <cstdint>
#include <span>

#include "bilder/dng/DngReader.h"
#include "fuzz/DngGroesse.h"
#include "plattform/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::DngZuGross(bytes)) return 0;
    using orvane::bilder::dng::DngReader;
    try {
        const auto roh = DngReader::ReadRaw(bytes);
        DngReader::Develop(&roh);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
