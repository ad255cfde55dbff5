#pragma once

#include "ui/eingabe/Eingabeaktion.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

// Enter in a box without AcceptsReturn: the box's Enter action.
class EingabeaktionEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ui::Eingabeaktion Aktion = ui::Eingabeaktion::Standard;
};

}  // namespace orvane::ui
