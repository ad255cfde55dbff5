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

JpegBitReader::Stand JpegBitReader::LadeBytes(plattform::ByteSicht daten, Stand s) noexcept {
    const std::uint8_t* d = daten.data();
    const std::size_t n = daten.size();
    // Whole words while none of their bytes is FF.
    while (s.Bits < 56 && s.Position + 8 <= n) {
        std::uint64_t wort = 0;
        for (std::size_t i = 0; i < 8; ++i) wort = (wort << 8) | d[s.Position + i];
        const std::uint64_t nicht = ~wort;
        if (((nicht - 0x0101010101010101u) & ~nicht & 0x8080808080808080u) != 0) break;
        const int k = static_cast<int>((63 - s.Bits) / 8);
        s.Akku = (s.Akku << (8 * k)) | (wort >> (64 - 8 * k));
        s.Bits += 8 * k;
        s.Position += static_cast<std::size_t>(k);
    }
    while (s.Bits <= 56 && s.Position < n) {
        const std::uint8_t b = d[s.Position];
        if (b == 0xFF) {
            if (s.Position + 1 >= n || d[s.Position + 1] != 0x00) return s;
            s.Position += 2;
        } else {
            ++s.Position;
        }
        s.Akku = (s.Akku << 8) | b;
        s.Bits += 8;
    }
    return s;
}

void JpegBitReader::Fehlt(plattform::ByteSicht daten, std::size_t position) {
    // Loading stopped at the end or at an FF that is no stuffing.
    if (position + 1 >= daten.size()) Abgeschnitten();
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", daten[position + 1]);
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
