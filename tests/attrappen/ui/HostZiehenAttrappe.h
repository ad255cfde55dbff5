#pragma once

// The headless window's drag-out service as tests use it: records data and effects, and completes
// only when the test completes the task (from any thread). A second start is refused.

#include <memory>
#include <optional>

#include "plattform/Fehler.h"
#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/IHostZiehen.h"

namespace orvane::ui::test {

class HostZiehenAttrappe : public IHostZiehen {
public:
    Erwartung<DragDropEffects> ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) override {
        if (Zusage) throw plattform::UngueltigeOperation("Das System kann das Ziehen nicht beginnen.");
        Daten = std::move(daten);
        Erlaubt = erlaubt;
        Zusage.emplace();
        return Zusage->GibErwartung();
    }
    std::shared_ptr<DataObject> Daten;
    std::optional<DragDropEffects> Erlaubt;
    std::optional<ui::Zusage<DragDropEffects>> Zusage;
};

}  // namespace orvane::ui::test
