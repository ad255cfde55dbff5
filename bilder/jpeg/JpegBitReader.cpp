#include "bilder/jpeg/JpegBitReader.h"

#include <cstdio>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

[[noreturn]] void Abgeschnitten() {
    throw plattform::UngueltigeDaten("JPEG-Entropiedaten sind abgeschnitten.");
}

}  // namespace

void JpegBitReader::Hole() {
    if (position_ >= daten_.size()) Abgeschnitten();
    const std::uint8_t b = daten_[position_++];
    if (b == 0xFF) {
        if (position_ >= daten_.size()) Abgeschnitten();
        const std::uint8_t naechstes = daten_[position_];
        if (naechstes != 0x00) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", naechstes);
            throw plattform::UngueltigeDaten(std::string("Unerwarteter Marker FF") + hex + " in den JPEG-Entropiedaten.");
        }
        ++position_;
    }
    current_ = b;
    bitsLeft_ = 8;
}

void JpegBitReader::ExpectRestartMarker() {
    bitsLeft_ = 0;
    while (position_ + 1 < daten_.size() && daten_[position_] == 0xFF && daten_[position_ + 1] == 0xFF) ++position_;
    if (position_ + 1 < daten_.size() && daten_[position_] == 0xFF && daten_[position_ + 1] >= 0xD0 &&
        daten_[position_ + 1] <= 0xD7) {
        position_ += 2;
        return;
    }
    throw plattform::UngueltigeDaten("Restart-Marker erwartet, aber nicht gefunden.");
}

}  // namespace orvane::bilder::jpeg
