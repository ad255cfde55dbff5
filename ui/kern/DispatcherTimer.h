#pragma once

// A repeating timer whose ticks run as queued work of its dispatcher. Made with std::make_shared:
// a queued tick holds the timer.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kern/DispatcherPrioritaet.h"
#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

class Dispatcher;

class DispatcherTimer : public std::enable_shared_from_this<DispatcherTimer> {
public:
    using TickHandler = Rueckruf<void(DispatcherTimer& sender)>;

    DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher,
                    DispatcherPrioritaet prioritaet = DispatcherPrioritaet::Normal);
    ~DispatcherTimer();
    DispatcherTimer(const DispatcherTimer&) = delete;
    DispatcherTimer& operator=(const DispatcherTimer&) = delete;

    // In 100-ns units, 0 to 2,147,483,647 ms.
    void SetzeInterval(std::int64_t einheiten);
    std::int64_t Interval() const { return intervall_; }

    void Start();
    void Stop();
    bool IsEnabled() const;

    void FuegeTickHinzu(const TickHandler& handler);
    void EntferneTick(const TickHandler& handler);

    const std::shared_ptr<Dispatcher>& Besitzer() const { return dispatcher_; }

private:
    friend class Dispatcher;
    void feuere();

    std::shared_ptr<Dispatcher> dispatcher_;
    DispatcherPrioritaet prioritaet_;
    std::shared_ptr<const std::vector<TickHandler>> tick_ = std::make_shared<const std::vector<TickHandler>>();
    // Guarded by the dispatcher's lock.
    std::int64_t intervall_ = 0;
    std::int64_t intervallMs_ = 0;
    std::int64_t faellig_ = 0;
    std::uint64_t folge_ = 0;
    std::ptrdiff_t heapIndex_ = -1;
    bool laeuft_ = false;
    int zustand_ = 0;  // 0 idle, 1 scheduled, 2 tick queued
};

}  // namespace orvane::ui
