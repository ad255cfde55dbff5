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

void JpegBitReader::Lade() noexcept {
    const std::uint8_t* d = daten_.data();
    const std::size_t n = daten_.size();
    // Whole words while none of their bytes is FF.
    while (bits_ < 56 && position_ + 8 <= n) {
        std::uint64_t wort = 0;
        for (std::size_t i = 0; i < 8; ++i) wort = (wort << 8) | d[position_ + i];
        const std::uint64_t nicht = ~wort;
        if (((nicht - 0x0101010101010101u) & ~nicht & 0x8080808080808080u) != 0) break;
        const int k = static_cast<int>((63 - bits_) / 8);
        akku_ = (akku_ << (8 * k)) | (wort >> (64 - 8 * k));
        bits_ += 8 * k;
        position_ += static_cast<std::size_t>(k);
    }
    while (bits_ <= 56 && position_ < n) {
        const std::uint8_t b = d[position_];
        if (b == 0xFF) {
            if (position_ + 1 >= n || d[position_ + 1] != 0x00) return;
            position_ += 2;
        } else {
            ++position_;
        }
        akku_ = (akku_ << 8) | b;
        bits_ += 8;
    }
}

void JpegBitReader::Nachladen(int n) {
    Lade();
    if (bits_ >= n) return;
    // Loading stopped at the end or at an FF that is no stuffing.
    if (position_ + 1 >= daten_.size()) Abgeschnitten();
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", daten_[position_ + 1]);
    throw plattform::UngueltigeDaten(std::string("Unerwarteter Marker FF") + hex + " in den JPEG-Entropiedaten.");
}

std::size_t JpegBitReader::Position() const noexcept {
    // Whole bytes in the accumulator are not yet fetched in a byte-by-byte reader; a stuffed FF
    // took two bytes of the data.
    std::size_t p = position_;
    for (int j = 0; j < bits_ / 8; ++j) p -= ((akku_ >> (8 * j)) & 0xFFu) == 0xFF ? 2 : 1;
    return p;
}

void JpegBitReader::ExpectRestartMarker() {
    position_ = Position();
    bits_ = 0;
    akku_ = 0;
    while (position_ + 1 < daten_.size() && daten_[position_] == 0xFF && daten_[position_ + 1] == 0xFF) ++position_;
    if (position_ + 1 < daten_.size() && daten_[position_] == 0xFF && daten_[position_ + 1] >= 0xD0 &&
        daten_[position_ + 1] <= 0xD7) {
        position_ += 2;
        return;
    }
    throw plattform::UngueltigeDaten("Restart-Marker erwartet, aber nicht gefunden.");
}

}  // namespace orvane::bilder::jpeg
