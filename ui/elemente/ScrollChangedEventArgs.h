#pragma once

#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// The scroll state after a change of offset, extent or viewport, with the change of each value
// since the previous report.
class ScrollChangedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    double HorizontalOffset = 0, VerticalOffset = 0;
    double ExtentWidth = 0, ExtentHeight = 0;
    double ViewportWidth = 0, ViewportHeight = 0;
    double HorizontalChange = 0, VerticalChange = 0;
    double ExtentWidthChange = 0, ExtentHeightChange = 0;
    double ViewportWidthChange = 0, ViewportHeightChange = 0;
};

}  // namespace orvane::ui
