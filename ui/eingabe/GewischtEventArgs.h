#pragma once

#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/eingabe/ZeigerArt.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class GewischtEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    int Richtung = 0;  // 0 left, 1 right, 2 up, 3 down
    ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Touch;
    Point Geschwindigkeit{};
    Point Start{};
};

}  // namespace orvane::ui
