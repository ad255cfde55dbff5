#pragma once

// Tells calendars that the local date changed, with one timer per UI thread instead of one per
// calendar. Each dispatcher gets one entry: a timer that wakes about one second after the next
// local midnight and a list of weakly held calendars. Calendars register themselves and never
// unregister; an entry whose calendars are all gone stops its timer and goes away, at its next
// tick, at another thread's registration, or when its dispatcher ends.
//
// Lock order: the process-wide lock, then an entry's list lock; neither is held while a calendar
// is called or a timer is started.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ui/controls/ITageswechselZiel.h"

namespace orvane::ui {

class Tageswechsel {
public:
    static constexpr std::size_t HoechstensKalender = 4096;

    // Registers a calendar on the calling thread's dispatcher; nothing on a thread without one.
    // A registered calendar is not added twice; beyond 4096 live calendars the call is ignored.
    static void Melde(const std::shared_ptr<ITageswechselZiel>& kalender);

    // The timer interval in 100-ns ticks until one second after the next local midnight, read
    // through `Kalenderdienst`'s clock and the system's time zone; between one second and 25
    // hours, and one hour when the clock or the time zone fails.
    static std::int64_t BisNaechsteMitternacht();
};

}  // namespace orvane::ui
