#pragma once

#include "ui/eingabe/Key.h"

namespace orvane::ui {

class FrameworkElement;

// Horizontal arrow keys as controls read them: mirrored in right-to-left layouts.
class Schreibrichtung {
public:
    static Key Waagrecht(const FrameworkElement* element, Key taste);
};

}  // namespace orvane::ui
