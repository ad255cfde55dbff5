#pragma once

// The theme build's step that registers the default styles and templates of the
// controls.

namespace orvane::ui {

class Theme;

class FluentVorlagen {
public:
    // No control look registers here yet.
    static void Trage(Theme& theme);
};

}  // namespace orvane::ui
