#pragma once

// The registration of the range controls' `Orientation` properties: 0 horizontal, 1 vertical,
// anything else refused; a change marks the element for a new measure.

#include "ui/elemente/Orientation.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

inline PropertyMetadata<Orientation> Ausrichtung(Orientation standard) {
    return {.Geaendert = [](OrvaneObject& o, const Orientation&, const Orientation&) {
                if (auto* e = dynamic_cast<UIElement*>(&o)) e->InvalidateMeasure();
            },
            .Pruefung = [](const Orientation& w) { return static_cast<unsigned>(w) <= 1; },
            .Standardwert = standard};
}

}  // namespace orvane::ui
