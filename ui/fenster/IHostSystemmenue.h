#pragma once

// The provider of the window's system menu: a function returning the native entries of the window
// element's system menu.

#include <functional>

#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

class IHostSystemmenue {
public:
    virtual ~IHostSystemmenue() = default;
    using Quelle = std::function<NativerMenueeintrag::Liste()>;
    // An empty function removes the provider.
    virtual void SetzeSystemmenue(Quelle quelle) = 0;
};

}  // namespace orvane::ui
