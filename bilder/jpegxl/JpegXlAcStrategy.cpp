/*
 * Looks up per-type data of the transforms and builds the scan order of their coefficients. Art
 * range-checks the type and hands out its table entry; BerechneNatuerlich takes the block counts
 * from there. NaturalOrder computes the orders of all types on its first call and from then on
 * returns references into that static table. Offsets and the total size come from one table that
 * counts in units of 64 coefficients.
 */
#include "bilder/jpegxl/JpegXlAcStrategy.h"

#include <algorithm>
#include <array>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder {

using jpegxl_tabellen::Transformationsart;

std::int32_t JpegXlAcStrategy::OrderSize() noexcept { return 64 * jpegxl_tabellen::ReihenfolgeVersatz.back(); }

std::int32_t JpegXlAcStrategy::OrderOffset(std::int32_t bucket, std::int32_t channel) {
    // The index is formed in 64 bits, so a huge bucket cannot overflow before the test below
    // rejects it. Bucket 2, channel 1 gives entry 7.
    const std::int64_t i = std::int64_t{3} * bucket + channel;
    if (bucket < 0 || channel < 0 || channel > 2 || i >= static_cast<std::int64_t>(jpegxl_tabellen::ReihenfolgeVersatz.size()))
        throw plattform::BereichsFehler("JPEG XL: kein Versatz fuer diese Koeffizienten-Reihenfolge.", "bucket");
    return 64 * jpegxl_tabellen::ReihenfolgeVersatz[static_cast<std::size_t>(i)];
}

const Transformationsart& JpegXlAcStrategy::Art(std::int32_t s) {
    if (s < 0 || s >= Anzahl) throw plattform::BereichsFehler("JPEG XL: unbekannte Transformationsart " + std::to_string(s) + ".", "strategy");
    return jpegxl_tabellen::Transformationsarten[static_cast<std::size_t>(s)];
}

std::vector<std::int32_t> JpegXlAcStrategy::BerechneNatuerlich(std::int32_t s) {
    const Transformationsart& a = Art(s);
    // The long side lies across in storage, whichever way the block stands. One block by two gives
    // cx = 2, cy = 1, n = 16 and verhaeltnis = 2, and the result begins 0, 1, 16, 2, 3, 17.
    const std::int32_t cx = std::max(a.BloeckeX, a.BloeckeY), cy = std::min(a.BloeckeX, a.BloeckeY);
    const std::int32_t n = 8 * cx, verhaeltnis = cx / cy;
    std::vector<std::int32_t> aus;
    aus.reserve(static_cast<std::size_t>(64 * cx * cy));
    for (std::int32_t y = 0; y < cy; ++y)
        for (std::int32_t x = 0; x < cx; ++x) aus.push_back(y * n + x);
    // Diagonals of the 8cx square, alternating direction as the JPEG zig-zag; only rows that are
    // multiples of cx / cy exist in the storage.
    for (std::int32_t d = 0; d < 2 * n - 1; ++d) {
        const std::int32_t von = std::max(0, d - n + 1), bis = std::min(d, n - 1);
        for (std::int32_t i = 0; i <= bis - von; ++i) {
            const std::int32_t x = (d % 2 == 1) ? bis - i : von + i;
            const std::int32_t y = d - x;
            if (y % verhaeltnis != 0) continue;
            const std::int32_t zeile = y / verhaeltnis;
            // The first loop has pushed these positions already; taking them again would make the
            // count below fail.
            if (zeile < cy && x < cx) continue;
            aus.push_back(zeile * n + x);
        }
    }
    if (static_cast<std::int64_t>(aus.size()) != std::int64_t{64} * cx * cy)
        throw plattform::UngueltigeOperation("JPEG XL: die natuerliche Reihenfolge ist unvollstaendig.");
    return aus;
}

const std::vector<std::int32_t>& JpegXlAcStrategy::NaturalOrder(std::int32_t s) {
    static const std::array<std::vector<std::int32_t>, Anzahl> alle = [] {
        std::array<std::vector<std::int32_t>, Anzahl> a;
        for (std::int32_t i = 0; i < Anzahl; ++i) a[static_cast<std::size_t>(i)] = BerechneNatuerlich(i);
        return a;
    }();
    // Called for its exception: an index outside the table must not reach the array access.
    Art(s);
    return alle[static_cast<std::size_t>(s)];
}

}  // namespace orvane::bilder
