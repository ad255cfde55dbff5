#include "ui/elemente/Bildfolgen.h"

#include <algorithm>
#include <chrono>

#include "ui/elemente/Visual.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

std::function<std::int64_t()>& Bildfolgen::Uhr() {
    static std::function<std::int64_t()> uhr = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return uhr;
}

Bildfolgen::~Bildfolgen() {
    if (zeitgeber_) zeitgeber_->Stop();
}

std::int64_t Bildfolgen::Dauer(plattform::Dauer dauer) {
    const std::int64_t ticks = dauer.AlleTicks();
    // 10,000 ticks are a millisecond; round up.
    std::int64_t ms = ticks <= 0 ? 0 : ticks / 10'000 + (ticks % 10'000 != 0 ? 1 : 0);
    return std::clamp<std::int64_t>(ms, 1, 2'147'483'647);
}

void Bildfolgen::Beginne() {
    benutzt_.clear();
    naechster_ = Keine;
}

std::shared_ptr<BitmapSource> Bildfolgen::Waehle(const std::shared_ptr<BitmapSource>& bild) {
    if (!bild || bild->Frames().size() <= 1) return bild;
    if (!Dispatcher::Aktuell()) return bild;
    const std::int64_t jetzt = Uhr()();
    auto [it, neu] = start_.try_emplace(bild.get(), bild, jetzt);
    if (!neu && it->second.first.expired()) it->second = {bild, jetzt};  // another image at a reused address
    benutzt_.insert(bild.get());
    const auto& rahmen = bild->Frames();
    std::int64_t gesamt = 0;
    for (const auto& r : rahmen) gesamt += Dauer(r.Duration);
    std::int64_t vergangen = std::max<std::int64_t>(jetzt - it->second.second, 0);
    if (bild->LoopCount() > 0 && vergangen / gesamt >= bild->LoopCount()) return rahmen.back().Image;
    vergangen %= gesamt;
    std::size_t i = 0;
    while (i + 1 < rahmen.size() && vergangen >= Dauer(rahmen[i].Duration)) vergangen -= Dauer(rahmen[i++].Duration);
    naechster_ = std::min(naechster_, Dauer(rahmen[i].Duration) - vergangen);
    return rahmen[i].Image;
}

void Bildfolgen::Beende() {
    if (start_.size() > benutzt_.size())
        for (auto it = start_.begin(); it != start_.end();)
            it = benutzt_.count(it->first) ? std::next(it) : start_.erase(it);
    auto dispatcher = Dispatcher::Aktuell();
    if (naechster_ != Keine && dispatcher) {
        if (zeitgeber_ && zeitgeber_->Besitzer() != dispatcher) {
            zeitgeber_->Stop();
            zeitgeber_.reset();
        }
        if (!zeitgeber_) {
            zeitgeber_ = std::make_shared<DispatcherTimer>(dispatcher, DispatcherPrioritaet::Normal);
            Visual* besitzer = &besitzer_;
            zeitgeber_->FuegeTickHinzu(MacheRueckruf<void(DispatcherTimer&)>([besitzer](DispatcherTimer& t) {
                t.Stop();
                besitzer->InvalidateVisual();
            }));
        }
        zeitgeber_->Stop();
        zeitgeber_->SetzeInterval(naechster_ * 10'000);
        zeitgeber_->Start();
    } else if (zeitgeber_) {
        zeitgeber_->Stop();
    }
}

}  // namespace orvane::ui
