/*
 * Finds the QCD segment in a codestream's main header and decodes its payload into style, guard
 * bits and one exponent and mantissa per subband. FindQcdSegment returns the payload without
 * marker and length, which is the form Parse expects. Damaged or missing data raises
 * UngueltigeDaten, an unknown style NichtUnterstuetzt.
 */
#include "bilder/jpeg2000/Jpeg2000QcdParser.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

using plattform::UngueltigeDaten;

plattform::Bytes Jpeg2000QcdParser::FindQcdSegment(plattform::ByteSicht b) {
    // Scanning starts after the first FF 4F pair, or at offset 2 if there is none.
    std::size_t p = 2;
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0x4F) {
            p = i + 2;
            break;
        }
    while (p < b.size() && b.size() - p >= 4) {
        if (b[p] != 0xFF) {
            ++p;
            continue;
        }
        const int m = b[p + 1];
        // SOT or SOD ends the main header, so a QCD inside a tile-part is not picked up.
        if (m == 0x90 || m == 0x93) break;
        const std::size_t l = static_cast<std::size_t>(b[p + 2] << 8 | b[p + 3]);
        // The length counts its own two bytes but not the marker, hence the minimum of 2.
        // Comparing against the remaining size avoids an overflowing sum.
        if (l < 2 || l > b.size() - p - 2) throw UngueltigeDaten("JPEG 2000: Marker-Segment reicht ueber die Daten hinaus.");
        if (m == 0x5C) {
            if (l <= 2) throw UngueltigeDaten("JPEG 2000: QCD zu kurz.");
            return plattform::Bytes(b.begin() + static_cast<std::ptrdiff_t>(p + 4),
                                    b.begin() + static_cast<std::ptrdiff_t>(p + 2 + l));
        }
        p += 2 + l;
    }
    throw UngueltigeDaten("JPEG 2000: QCD-Marker fehlt.");
}

Jpeg2000Quantization2 Jpeg2000QcdParser::Parse(plattform::ByteSicht q, std::int32_t n) {
    if (q.empty()) throw UngueltigeDaten("JPEG 2000: QCD-Segment ist leer.");
    if (n < 1 || n > 100000) throw UngueltigeDaten("JPEG 2000: unsinnige Teilbandzahl.");
    Jpeg2000Quantization2 ergebnis;
    // Low five bits are the style, the top three the guard bits: 0x42 gives style 2 and 2 guard
    // bits.
    ergebnis.Style = q[0] & 0x1F;
    ergebnis.GuardBits = q[0] >> 5;
    const auto nn = static_cast<std::size_t>(n);
    std::vector<Jpeg2000SubbandQuant> baender;
    // Big-endian 16-bit entry, five bits of exponent above eleven of mantissa: 0x4A10 splits into
    // 9 and 528. There is no bounds check, so each style tests the payload size first.
    const auto wert = [&](std::size_t i) { return q[1 + 2 * i] << 8 | q[2 + 2 * i]; };
    switch (ergebnis.Style) {
        case 0:
            if (q.size() < nn + 1) throw UngueltigeDaten("JPEG 2000: QCD (Stil 0) zu kurz.");
            for (std::size_t i = 0; i < nn; ++i) baender.push_back({q[1 + i] >> 3, 0});
            break;
        case 1: {
            if (q.size() < 3) throw UngueltigeDaten("JPEG 2000: QCD (Stil 1) zu kurz.");
            const int v = wert(0);
            baender.assign(nn, {v >> 11, v & 0x7FF});
            break;
        }
        case 2:
            if (q.size() < 2 * nn + 1) throw UngueltigeDaten("JPEG 2000: QCD (Stil 2) zu kurz.");
            for (std::size_t i = 0; i < nn; ++i) baender.push_back({wert(i) >> 11, wert(i) & 0x7FF});
            break;
        default:
            throw plattform::NichtUnterstuetzt("JPEG 2000: unbekannter Quantisierungsstil " +
                                               std::to_string(ergebnis.Style) + ".");
    }
    ergebnis.Bands = std::make_shared<const std::vector<Jpeg2000SubbandQuant>>(std::move(baender));
    return ergebnis;
}

}  // namespace orvane::bilder::jpeg2000
