#pragma once

// An items source: anything that can be walked once from start to end. `IIndexierbareListe`
// adds reading and changing by index; `IMeldendeQuelle` adds change notices.

#include <functional>

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class IElementQuelle {
public:
    virtual ~IElementQuelle() = default;
    // Calls `weiter` for each item in order until it answers false.
    virtual void Durchlaufe(const std::function<bool(const Inhalt&)>& weiter) const = 0;
};

}  // namespace orvane::ui
