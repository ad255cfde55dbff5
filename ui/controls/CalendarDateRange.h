/*
 * Models a span of days that ignores the time of day on both the stored ends and the queried
 * value.
 */
#pragma once

#include "plattform/Fehler.h"
#include "ui/controls/Datum.h"

namespace orvane::ui {

// A closed range of whole days; both ends are kept as date parts.
class CalendarDateRange {
public:
    explicit CalendarDateRange(const Datum& tag) : CalendarDateRange(tag, tag) {}
    // Times are dropped before the order check, so 10 March 18:00 to 10 March 08:00 is a valid
    // range of one day.
    CalendarDateRange(const Datum& start, const Datum& end) : start_(start.DatumsTeil()), end_(end.DatumsTeil()) {
        if (end_ < start_) throw plattform::ArgumentFehler("Das Ende des Bereichs liegt vor seinem Anfang.", "end");
    }

    const Datum& Start() const { return start_; }
    const Datum& End() const { return end_; }
    bool Enthaelt(const Datum& datum) const {
        const Datum tag = datum.DatumsTeil();
        return start_ <= tag && tag <= end_;
    }
    bool operator==(const CalendarDateRange& o) const { return start_ == o.start_ && end_ == o.end_; }

private:
    Datum start_, end_;
};

}  // namespace orvane::ui
