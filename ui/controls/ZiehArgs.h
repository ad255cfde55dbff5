#pragma once

#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// A thumb's drag: the changes are totals since the press.
class ZiehArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    double HorizontalChange = 0;
    double VerticalChange = 0;
    bool Canceled = false;
};

}  // namespace orvane::ui
