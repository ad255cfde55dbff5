#pragma once
// The half-size levels of a bitmap down to 1 × 1, built lazily and rebuilt in place when the
// bitmap's change count moves. Level 0 shares the bitmap's pixels. Readers find built levels
// without locking; building happens under the instance's lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include "ui/grafik/Bildstufe.h"

namespace orvane::ui {

class Bildstufen {
public:
    explicit Bildstufen(const BitmapSource& bild);
    // The bitmap's levels, created once and kept with the bitmap.
    static Bildstufen& Fuer(const BitmapSource& bild);

    std::int32_t Anzahl() const { return static_cast<std::int32_t>(stufen_.size()); }
    // Level `stufe` clamped to the existing range.
    const Bildstufe& Hole(std::int32_t stufe);
    // The level below, box-filtered to half size (rounded up).
    static void Halbiere(const Bildstufe& quelle, Bildstufe& ziel);

private:
    const BitmapSource& bild_;
    std::vector<Bildstufe> stufen_;
    std::unique_ptr<std::atomic<bool>[]> fertig_;
    std::atomic<std::int64_t> fassung_;
    std::mutex sperre_;
};

}  // namespace orvane::ui
