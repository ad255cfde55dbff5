#pragma once

// The process-wide observer of accessibility data: a count of active accessibility trees (never
// below 0) and the change report that, while the count is positive, asks the element's window
// tree to rebuild its snapshot.

#include <cstdint>

namespace orvane::ui {

class UIElement;
class Visual;

class AutomationBeobachtung {
public:
    static void Zaehle(std::int32_t delta);
    static std::int32_t Anzahl();
    static void Geaendert(UIElement* element);
    // The window root above the element (itself without parent), or null when the topmost
    // ancestor within 1024 steps carries no accessibility tree slot.
    static UIElement* Wurzel(Visual* element);
};

}  // namespace orvane::ui
