// The UI's image-file entry over every format it sniffs. Only UngueltigeDaten and
// NichtUnterstuetzt may escape: every other failure must come out as damaged data.
#include <cstdint>
#include <span>

#include "fuzz/JpegGroesse.h"
#include "fuzz/WebPGroesse.h"
#include "plattform/Fehler.h"
#include "ui/grafik/Bilddatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    if (orvane::fuzz::JpegZuGross(bytes) || orvane::fuzz::WebPZuGross(bytes)) return 0;
    try {
        orvane::ui::Bilddatei::Dekodiere(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
