#include "bilder/hevc/HevcNal.h"

#include <cstring>

namespace orvane::bilder::hevc {

namespace {

// The position of the next emulation prevention byte at or after `ab`, or `laenge` if there is
// none. A removed byte is a 3, never a zero, so "two zeros before it" needs no count of zeros
// carried over from earlier removals: the two stored bytes before it are zero. The 3s are found
// with memchr, so slice data without them is passed over at memory speed.
std::size_t NaechsteEntfernte(const std::uint8_t* bytes, std::size_t laenge, std::size_t ab) {
    while (ab < laenge) {
        const void* fund = std::memchr(bytes + ab, 3, laenge - ab);
        if (fund == nullptr) return laenge;
        const auto i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(fund) - bytes);
        if (i >= 2 && bytes[i - 1] == 0 && bytes[i - 2] == 0 && i + 1 < laenge && bytes[i + 1] <= 3) return i;
        ab = i + 1;
    }
    return laenge;
}

}  // namespace

plattform::Bytes HevcNal::RemoveEmulationPrevention(const std::uint8_t* bytes, std::size_t laenge) {
    plattform::Bytes aus;
    aus.reserve(laenge);
    for (std::size_t von = 0; von < laenge;) {
        const std::size_t bis = NaechsteEntfernte(bytes, laenge, von);
        aus.insert(aus.end(), bytes + von, bytes + bis);
        von = bis + 1;
    }
    return aus;
}

std::vector<std::size_t> HevcNal::RbspPositions(const std::uint8_t* bytes, std::size_t laenge) {
    std::vector<std::size_t> aus(laenge + 1, 0);
    std::size_t gezaehlt = 0;
    for (std::size_t von = 0; von < laenge;) {
        const std::size_t bis = NaechsteEntfernte(bytes, laenge, von);
        for (std::size_t i = von; i < bis; ++i) aus[i] = gezaehlt++;
        if (bis < laenge) aus[bis] = gezaehlt;
        von = bis + 1;
    }
    aus[laenge] = gezaehlt;
    return aus;
}

}  // namespace orvane::bilder::hevc
