#pragma once

// Timing of the animated images one visual draws: each image runs from the tick this visual
// first drew it; while a recording draws unfinished animations a dispatcher timer wakes the
// visual exactly when the soonest next frame is due.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "plattform/Zeit.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/kern/DispatcherTimer.h"

namespace orvane::ui {

class Visual;

class Bildfolgen {
public:
    static constexpr std::int64_t Keine = std::numeric_limits<std::int64_t>::max();

    explicit Bildfolgen(Visual& besitzer) : besitzer_(besitzer) {}
    ~Bildfolgen();

    std::shared_ptr<BitmapSource> Waehle(const std::shared_ptr<BitmapSource>& bild);
    // Before a recording.
    void Beginne();
    void Beende();
    static std::int64_t Dauer(plattform::Dauer dauer);

    std::int64_t NaechsterWechsel() const { return naechster_; }
    const std::shared_ptr<DispatcherTimer>& Zeitgeber() const { return zeitgeber_; }

    // The monotonic millisecond tick; tests put their own clock here.
    static std::function<std::int64_t()>& Uhr();

private:
    Visual& besitzer_;
    std::map<const BitmapSource*, std::pair<std::weak_ptr<BitmapSource>, std::int64_t>> start_;
    std::set<const BitmapSource*> benutzt_;
    std::int64_t naechster_ = Keine;
    std::shared_ptr<DispatcherTimer> zeitgeber_;
};

}  // namespace orvane::ui
