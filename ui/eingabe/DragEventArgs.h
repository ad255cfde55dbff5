#pragma once

#include <memory>

#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/ModifierKeys.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class DataObject;
class Visual;

// Arguments of the drag events; handlers choose the effect through `Effekt`.
class DragEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;

    std::shared_ptr<DataObject> Daten;
    DragDropEffects Erlaubt = DragDropEffects::None;
    DragDropEffects Effekt = DragDropEffects::None;
    ModifierKeys Modifikatoren = ModifierKeys::None;
    Point Position;

    // `Position` in the element's coordinates; (NaN, NaN) for a singular transform.
    Point GetPosition(const Visual* element) const;
};

}  // namespace orvane::ui
