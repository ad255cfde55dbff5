#pragma once

namespace orvane::ui {

// A width and height as layout passes them around.
struct Groesse {
    double Width = 0;
    double Height = 0;
};

}  // namespace orvane::ui
