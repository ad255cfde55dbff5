#pragma once

// Maps between item indices, items and the containers of an items control's current host.

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class ItemsControl;
class UIElement;

class ItemContainerGenerator {
public:
    explicit ItemContainerGenerator(ItemsControl& besitzer) : besitzer_(besitzer) {}

    UIElement* ContainerFromIndex(int index) const;
    int IndexFromContainer(const UIElement* container) const;
    Inhalt ItemFromContainer(const UIElement* container) const;

private:
    ItemsControl& besitzer_;
};

}  // namespace orvane::ui
