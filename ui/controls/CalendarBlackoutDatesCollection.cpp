/*
 * Stores the ranges in insertion order and never merges them, so equal or overlapping ranges count
 * separately and a day query is a linear scan.
 */
#include "ui/controls/CalendarBlackoutDatesCollection.h"

#include <string>

#include "plattform/Fehler.h"
#include "ui/controls/Calendar.h"

namespace orvane::ui {

const CalendarDateRange& CalendarBlackoutDatesCollection::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw plattform::BereichsFehler("Der Index " + std::to_string(index) + " liegt außerhalb der Sperrliste.", "index");
    return bereiche_[static_cast<std::size_t>(index)];
}

void CalendarBlackoutDatesCollection::Add(const CalendarDateRange& bereich) {
    bereiche_.push_back(bereich);
    kalender_.Aktualisiere();
}

void CalendarBlackoutDatesCollection::RemoveAt(int index) {
    (void)(*this)[index];
    // The discarded indexed access has already thrown for an index out of range, so the iterator
    // stays inside the vector.
    bereiche_.erase(bereiche_.begin() + index);
    kalender_.Aktualisiere();
}

void CalendarBlackoutDatesCollection::Clear() {
    // An empty list does not change, so no refresh is triggered.
    if (bereiche_.empty()) return;
    bereiche_.clear();
    kalender_.Aktualisiere();
}

bool CalendarBlackoutDatesCollection::Contains(const Datum& datum) const {
    for (const auto& b : bereiche_)
        if (b.Enthaelt(datum)) return true;
    return false;
}

}  // namespace orvane::ui
