#pragma once

#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// Arguments of an event whose handlers may call off what is about to happen.
struct CancelEventArgs : EventArgs {
    bool Cancel = false;
};

}  // namespace orvane::ui
