#pragma once

// Chooses a data template for a content. Nothing in this system creates one.

#include <memory>

#include "ui/controls/DataTemplate.h"

namespace orvane::ui {

class DataTemplateSelector {
public:
    virtual ~DataTemplateSelector() = default;
    virtual std::shared_ptr<const DataTemplate> SelectTemplate(const Inhalt& inhalt, const UIElement& container) const = 0;
};

}  // namespace orvane::ui
