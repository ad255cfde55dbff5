#pragma once

#include "ui/elemente/UIElement.h"

namespace orvane::ui {

// Brings a root's layout up to date in at most 16 rounds per frame.
class LayoutManager {
public:
    static constexpr int Rundengrenze = 16;
    // True when the root is clean afterwards; false when it did not settle or a failure was
    // handled by the application.
    static bool Aktualisiere(UIElement* wurzel, double width, double height);
};

}  // namespace orvane::ui
