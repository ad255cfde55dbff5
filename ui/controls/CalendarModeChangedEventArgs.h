#pragma once

#include "ui/controls/CalendarMode.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// A calendar switched its view from `OldMode` to `NewMode`.
class CalendarModeChangedEventArgs : public RoutedEventArgs {
public:
    explicit CalendarModeChangedEventArgs(const ::orvane::ui::RoutedEvent* ereignis) : RoutedEventArgs(ereignis) {}

    CalendarMode OldMode = CalendarMode::Month;
    CalendarMode NewMode = CalendarMode::Month;
};

}  // namespace orvane::ui
