// The raster format switch: the first byte picks the format (any value, so that the refused and
// undefined ones are reached too), the rest is the file. Only UngueltigeDaten, NichtUnterstuetzt,
// the JPEG XL overflow error and the range error of the refused formats may escape.
#include <cstdint>
#include <span>

#include "bilder/Rasterbild.h"
#include "fuzz/BmpGroesse.h"
#include "fuzz/DngGroesse.h"
#include "fuzz/HeifGroesse.h"
#include "fuzz/Jpeg2000Groesse.h"
#include "fuzz/JpegXlGroesse.h"
#include "fuzz/WebPGroesse.h"
#include "plattform/Fehler.h"

using orvane::bilder::Rasterformat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const auto format = static_cast<Rasterformat>(static_cast<std::int8_t>(daten[0]) % 20);
    const std::span<const std::uint8_t> bytes(daten + 1, groesse - 1);
    // Each size check for the formats whose decoding reaches the decoder it guards (JPEG only
    // inside DNG, JPEG 2000 also inside ICNS): the byte scans would take other formats' data for
    // their markers and skip valid files.
    namespace f = orvane::fuzz;
    using enum Rasterformat;
    if ((format == Dng && f::DngZuGross(bytes)) || (format == Bmp && f::BmpZuGross(bytes)) ||
        ((format == Jpeg2000 || format == Icns) && f::Jpeg2000ZuGross(bytes)) ||
        (format == WebP && f::WebPZuGross(bytes)) || (format == JpegXl && f::JpegXlZuGross(bytes)) ||
        (format == Heif && f::HeifZuGross(bytes)))
        return 0;
    try {
        orvane::bilder::Rasterbild::Dekodiere(format, bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    } catch (const orvane::plattform::UeberlaufFehler&) {
    } catch (const orvane::plattform::BereichsFehler& e) {
        const auto n = static_cast<int>(format);
        if (n != 0 && n != 1 && n != 2 && n >= 0 && n <= 15) throw;
    }
    return 0;
}
