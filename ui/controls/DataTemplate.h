#pragma once

// What a content presenter needs of a data template. Nothing in this system creates one.

#include <memory>

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class UIElement;

class DataTemplate {
public:
    virtual ~DataTemplate() = default;
    virtual std::shared_ptr<UIElement> Erzeuge(const Inhalt& inhalt) const = 0;
    // Whether an element it created may stay when the content changes.
    virtual bool Behaelt(const UIElement& element) const = 0;
};

}  // namespace orvane::ui
