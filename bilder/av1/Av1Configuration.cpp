/*
 * Rejects an av1C box with a short header or unexpected first byte, then unpacks the bit fields
 * and copies the remaining bytes.
 */
#include "bilder/av1/Av1Configuration.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

Av1Configuration Av1Configuration::Parse(plattform::ByteSicht box) {
    if (box.size() < 4) throw plattform::UngueltigeDaten("AV1: die av1C-Box ist zu kurz.");
    // Marker bit 1 and version 1 share this byte, so one compare checks both.
    if (box[0] != 0x81)
        throw plattform::UngueltigeDaten("AV1: unbekannte av1C-Fassung (Marke " + std::to_string(box[0] >> 7) +
                                         ", Version " + std::to_string(box[0] & 0x7F) + ").");
    Av1Configuration c;
    c.Profile = box[1] >> 5;
    c.LevelIndex = box[1] & 0x1F;
    c.Tier = box[2] >> 7;
    // Bit 0x20 wins whatever 0x40 holds: 0x60 gives 12, 0x40 gives 10.
    c.BitDepth = (box[2] & 0x20) ? 12 : ((box[2] & 0x40) ? 10 : 8);
    c.Monochrome = (box[2] & 0x10) != 0;
    c.SubsamplingX = (box[2] >> 3) & 1;
    c.SubsamplingY = (box[2] >> 2) & 1;
    c.ChromaSamplePosition = box[2] & 3;
    // A four-byte box yields an empty vector, not a null pointer.
    c.ConfigObus = std::make_shared<const std::vector<std::uint8_t>>(box.begin() + 4, box.end());
    return c;
}

}  // namespace orvane::bilder::av1
