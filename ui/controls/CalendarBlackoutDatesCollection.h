#pragma once

// The days of a calendar that cannot be selected, as closed ranges. Every change refreshes the
// calendar's cells.

#include <vector>

#include "ui/controls/CalendarDateRange.h"

namespace orvane::ui {

class Calendar;

class CalendarBlackoutDatesCollection {
public:
    explicit CalendarBlackoutDatesCollection(Calendar& kalender) : kalender_(kalender) {}
    CalendarBlackoutDatesCollection(const CalendarBlackoutDatesCollection&) = delete;
    CalendarBlackoutDatesCollection& operator=(const CalendarBlackoutDatesCollection&) = delete;

    int Count() const { return static_cast<int>(bereiche_.size()); }
    const CalendarDateRange& operator[](int index) const;
    void Add(const CalendarDateRange& bereich);
    void RemoveAt(int index);
    void Clear();
    // Whether the day lies in one of the ranges.
    bool Contains(const Datum& datum) const;

private:
    Calendar& kalender_;
    std::vector<CalendarDateRange> bereiche_;
};

}  // namespace orvane::ui
