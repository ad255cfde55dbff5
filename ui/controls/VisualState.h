#pragma once

// A named visual state: the setters it applies and an optional storyboard.

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/Storyboard.h"
#include "ui/controls/VisualStateSetter.h"

namespace orvane::ui {

struct VisualState {
    std::string Name;
    std::vector<std::shared_ptr<const VisualStateSetter>> Setters;
    std::shared_ptr<ui::Storyboard> Storyboard;
};

}  // namespace orvane::ui
