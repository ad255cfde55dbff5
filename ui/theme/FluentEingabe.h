#pragma once

// The theme build's step that registers the default styles and templates of the
// input controls.

namespace orvane::ui {

class Theme;

class FluentEingabe {
public:
    // No control look registers here yet.
    static void Trage(Theme& theme);
};

}  // namespace orvane::ui
