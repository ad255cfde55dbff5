#pragma once

// The slot through which a scroll viewer gets its bars. The range control that fills it owns the
// element; while no factory is set the viewer shows no bars and scrolls all the same.

#include <functional>
#include <memory>

#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class UIElement;

class IBildlaufleiste {
public:
    virtual ~IBildlaufleiste() = default;
    virtual std::shared_ptr<UIElement> Element() = 0;
    // `Maximum`, `ViewportSize`, `LargeChange` and `Value` at the local level.
    virtual void SetzeBereich(double maximum, double viewportSize, double largeChange, double value) = 0;
    // Set by the viewer: called when the user moves the bar's value.
    std::function<void(double)> WertGeaendert;

    using Fabrik = std::function<std::shared_ptr<IBildlaufleiste>(Orientation orientierung, double smallChange)>;
};

}  // namespace orvane::ui
