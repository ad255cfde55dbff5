#include "ui/controls/Einheitenfeld.h"

#include <algorithm>
#include <cstring>

namespace orvane::ui {

void Einheitenfeld::Nullen(char16_t* von, std::size_t n) {
    if (von == nullptr || n == 0) return;
    // Writing through a volatile pointer: the stores are not dropped as dead before the free.
    volatile char16_t* p = von;
    for (std::size_t i = 0; i < n; ++i) p[i] = 0;
}

void Einheitenfeld::Gib() {
    if (daten_ == nullptr) return;
    Nullen(daten_, static_cast<std::size_t>(kapazitaet_));
    speicher_->deallocate(daten_, static_cast<std::size_t>(kapazitaet_) * sizeof(char16_t), alignof(char16_t));
    daten_ = nullptr;
    kapazitaet_ = 0;
}

void Einheitenfeld::Neu(std::int32_t n) {
    Gib();
    if (n <= 0) return;
    daten_ = static_cast<char16_t*>(speicher_->allocate(static_cast<std::size_t>(n) * sizeof(char16_t), alignof(char16_t)));
    kapazitaet_ = n;
    std::memset(daten_, 0, static_cast<std::size_t>(n) * sizeof(char16_t));
}

void Einheitenfeld::Reserviere(std::int32_t n, std::int32_t behalten, std::int32_t mindestens) {
    if (n <= kapazitaet_) return;
    const std::int64_t doppelt = std::max<std::int64_t>(2 * static_cast<std::int64_t>(kapazitaet_), mindestens);
    const auto neu = static_cast<std::int32_t>(std::max<std::int64_t>(n, std::min<std::int64_t>(doppelt, INT32_MAX)));
    auto* p = static_cast<char16_t*>(speicher_->allocate(static_cast<std::size_t>(neu) * sizeof(char16_t), alignof(char16_t)));
    std::memset(p, 0, static_cast<std::size_t>(neu) * sizeof(char16_t));
    behalten = std::clamp(behalten, 0, kapazitaet_);
    if (behalten > 0) std::memcpy(p, daten_, static_cast<std::size_t>(behalten) * sizeof(char16_t));
    Gib();
    daten_ = p;
    kapazitaet_ = neu;
}

}  // namespace orvane::ui
