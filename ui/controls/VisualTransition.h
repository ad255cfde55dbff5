#pragma once

// How a state group moves from one named state to another: a duration and an easing for the
// properties the two states set, and optionally a storyboard of its own.

#include <functional>
#include <memory>

#include "plattform/Zeit.h"
#include "ui/controls/Storyboard.h"

namespace orvane::ui {

struct VisualTransition {
    plattform::Dauer Dauer;
    std::function<double(double)> Beschleunigung;  // none: linear
    std::shared_ptr<ui::Storyboard> Storyboard;
};

}  // namespace orvane::ui
