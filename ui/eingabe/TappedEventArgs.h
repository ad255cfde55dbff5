/*
 * Adds pointer kind, release time and press position to the routed-event arguments; the inherited
 * constructor still refuses a null event.
 */
#pragma once

#include <cstdint>

#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/eingabe/ZeigerArt.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class TappedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
    std::int64_t Zeit = 0;  // release time
    Point Position{};       // press position
};

}  // namespace orvane::ui
