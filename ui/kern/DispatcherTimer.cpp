/*
 * Passes starting, stopping and interval changes to the dispatcher, which guards the timer's
 * schedule with its own lock, and calls the tick handlers when a queued tick runs.
 */
#include "ui/kern/DispatcherTimer.h"

#include <algorithm>
#include <string>

#include "ui/grafik/Argumente.h"
#include "ui/kern/BereichsWertFehler.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {

DispatcherTimer::DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher, DispatcherPrioritaet prioritaet)
    : dispatcher_(std::move(dispatcher)), prioritaet_(prioritaet) {
    if (!dispatcher_) FehltArgument("dispatcher");
    if (static_cast<unsigned>(prioritaet) > 4)
        throw BereichsWertFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(static_cast<unsigned>(prioritaet)));
}

DispatcherTimer::~DispatcherTimer() { dispatcher_->StoppeZeitgeber(*this); }

void DispatcherTimer::SetzeInterval(std::int64_t einheiten) {
    // The cast turns negative values into huge ones, so one comparison checks both ends.
    if (static_cast<std::uint64_t>(einheiten) > 21'474'836'470'000ULL)
        throw BereichsWertFehler("Das Intervall muss zwischen 0 und 2147483647 Millisekunden liegen.", "value",
                                 std::to_string(einheiten));
    // Rounds up to whole milliseconds, so a timer is not planned too early: 15'000 units give
    // 24'999 / 10'000 = 2 ms.
    dispatcher_->SetzeIntervall(*this, einheiten, (einheiten + 9'999) / 10'000);
}

void DispatcherTimer::Start() { dispatcher_->StarteZeitgeber(*this); }
void DispatcherTimer::Stop() { dispatcher_->StoppeZeitgeber(*this); }
bool DispatcherTimer::IsEnabled() const { return dispatcher_->LiesAktiv(*this); }

void DispatcherTimer::FuegeTickHinzu(const TickHandler& h) {
    if (!h) FehltArgument("handler");
    // Changes a copy, so a feuere in progress keeps walking its old list.
    auto neu = std::make_shared<std::vector<TickHandler>>(*tick_);
    neu->push_back(h);
    tick_ = std::move(neu);
}

void DispatcherTimer::EntferneTick(const TickHandler& h) {
    auto neu = std::make_shared<std::vector<TickHandler>>(*tick_);
    auto it = std::find(neu->rbegin(), neu->rend(), h);
    if (it == neu->rend()) return;
    neu->erase(std::next(it).base());
    tick_ = std::move(neu);
}

void DispatcherTimer::feuere() {
    // False for a tick that became stale in the queue. Otherwise the next one is already planned,
    // and a handler may still call Stop.
    if (!dispatcher_->BeginneTick(*this)) return;
    auto handler = tick_;
    for (const auto& h : *handler) (*h)(*this);
}

}  // namespace orvane::ui
