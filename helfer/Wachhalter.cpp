/*
 * Turns the service's answers into a deadline and the deadline into holding or releasing the
 * keep-awake facility: AbfragenAsync writes frist_, Tick acts on it, and mutex_ guards both
 * together with gehalten_.
 */
#include "helfer/Wachhalter.h"

#include <algorithm>
#include <chrono>

#include "helfer/Fehlerzeile.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

Wachhalter::Wachhalter(Abfrage abfrage, std::unique_ptr<Ruhesperre> sperre, Millisekunden uhr)
    : abfrage_(std::move(abfrage)), sperre_(std::move(sperre)), uhr_(uhr ? std::move(uhr) : Millisekunden(&SeitStart)) {}

Wachhalter::~Wachhalter() { Dispose(); }

std::int64_t Wachhalter::SeitStart() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               plattform::Uhr::System().Durchgehend().time_since_epoch())
        .count();
}

void Wachhalter::AbfragenAsync(std::stop_token halt) {
    std::optional<std::int32_t> sekunden;
    try {
        // Asked before the mutex is taken, so a slow answer does not block Tick or Dispose.
        sekunden = abfrage_(halt);
    } catch (...) {
        if (Fehlerausgabe::IstAbbruch(std::current_exception())) throw;
        return;
    }
    if (halt.stop_requested()) return;
    if (!sekunden) return;
    std::lock_guard sperre(mutex_);
    // Negative seconds count as 0: the deadline is then now, and since Tick holds only while the
    // clock is below it, the next tick releases.
    frist_ = uhr_() + std::int64_t{std::max(*sekunden, 0)} * 1000;
}

void Wachhalter::Tick() {
    std::lock_guard sperre(mutex_);
    if (frist_ && uhr_() < *frist_) {
        sperre_->Halte();
        gehalten_ = true;
    } else if (gehalten_) {
        sperre_->Gib();
        gehalten_ = false;
    }
}

void Wachhalter::Dispose() {
    std::lock_guard sperre(mutex_);
    frist_.reset();
    if (gehalten_ && sperre_) {
        sperre_->Gib();
        gehalten_ = false;
    }
}

}  // namespace orvane::helfer
