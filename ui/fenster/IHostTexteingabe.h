#pragma once

// The input-method state of the focused text element, which places the platform's candidate and
// composition windows and switches the input method on and off.

#include "ui/eingabe/TexteingabeZustand.h"

namespace orvane::ui {

class IHostTexteingabe {
public:
    virtual ~IHostTexteingabe() = default;
    virtual void SetzeTexteingabe(const TexteingabeZustand& zustand) = 0;
};

}  // namespace orvane::ui
