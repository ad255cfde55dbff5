/*
 * Builds the order in which the positions of a square block are visited, as one list of (x, y)
 * pairs per scan type. Build picks the builder from the scan index and throws on an unknown one.
 * Coordinates are stored in 8 bits, so the side length must not exceed 256.
 */
#include "bilder/hevc/HevcScanOrder.h"

#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

HevcScanOrder::Scan HevcScanOrder::Diagonal(int groesse) {
    Scan scan;
    scan.reserve(static_cast<std::size_t>(groesse * groesse));
    // Walks each anti-diagonal from lower left to upper right and drops positions outside the
    // square, until all are collected. For size 2 the order is (0,0), (0,1), (1,0), (1,1).
    for (int k = 0; static_cast<int>(scan.size()) < groesse * groesse; ++k) {
        for (int y = k, x = 0; y >= 0; --y, ++x) {
            if (x < groesse && y < groesse) scan.emplace_back(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        }
    }
    return scan;
}

HevcScanOrder::Scan HevcScanOrder::Horizontal(int groesse) {
    Scan scan;
    for (int y = 0; y < groesse; ++y)
        for (int x = 0; x < groesse; ++x) scan.emplace_back(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    return scan;
}

HevcScanOrder::Scan HevcScanOrder::Vertical(int groesse) {
    Scan scan;
    for (int x = 0; x < groesse; ++x)
        for (int y = 0; y < groesse; ++y) scan.emplace_back(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    return scan;
}

HevcScanOrder::Scan HevcScanOrder::Build(int scanIdx, int groesse) {
    switch (scanIdx) {
        case 0: return Diagonal(groesse);
        case 1: return Horizontal(groesse);
        case 2: return Vertical(groesse);
        default: throw plattform::ArgumentFehler("Ungueltiger scanIdx " + std::to_string(scanIdx) + ".", "scanIdx");
    }
}

}  // namespace orvane::bilder::hevc
