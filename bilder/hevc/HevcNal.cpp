#include "bilder/hevc/HevcNal.h"

namespace orvane::bilder::hevc {

namespace {

// Walks the stored bytes and reports for each whether it is kept.
template <typename F>
void Gehe(const std::uint8_t* bytes, std::size_t laenge, F&& behalte) {
    int nullen = 0;
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == 3 && nullen >= 2 && i + 1 < laenge && bytes[i + 1] <= 3) {
            nullen = 0;
            behalte(i, false);
            continue;
        }
        nullen = b == 0 ? nullen + 1 : 0;
        behalte(i, true);
    }
}

}  // namespace

plattform::Bytes HevcNal::RemoveEmulationPrevention(const std::uint8_t* bytes, std::size_t laenge) {
    plattform::Bytes aus;
    aus.reserve(laenge);
    Gehe(bytes, laenge, [&](std::size_t i, bool behalten) {
        if (behalten) aus.push_back(bytes[i]);
    });
    return aus;
}

std::vector<std::size_t> HevcNal::RbspPositions(const std::uint8_t* bytes, std::size_t laenge) {
    std::vector<std::size_t> aus(laenge + 1, 0);
    std::size_t gezaehlt = 0;
    Gehe(bytes, laenge, [&](std::size_t i, bool behalten) {
        aus[i] = gezaehlt;
        if (behalten) ++gezaehlt;
    });
    aus[laenge] = gezaehlt;
    return aus;
}

}  // namespace orvane::bilder::hevc
