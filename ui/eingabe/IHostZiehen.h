#pragma once

#include <memory>

#include "ui/eingabe/DragDropEffects.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

class DataObject;

// The host window's drag-out service: starts a system drag of the data with the allowed effects
// and completes, on any thread, with the effect the drop target chose.
class IHostZiehen {
public:
    virtual ~IHostZiehen() = default;
    virtual Erwartung<DragDropEffects> ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) = 0;
};

}  // namespace orvane::ui
