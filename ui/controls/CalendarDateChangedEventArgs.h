#pragma once

#include <optional>

#include "ui/controls/Datum.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// A calendar's display date moved from `RemovedDate` to `AddedDate`.
class CalendarDateChangedEventArgs : public RoutedEventArgs {
public:
    explicit CalendarDateChangedEventArgs(const ::orvane::ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

    std::optional<Datum> RemovedDate;
    std::optional<Datum> AddedDate;
};

}  // namespace orvane::ui
