#pragma once

// The attached error state that input templates read to show their error look. Only this class
// holds the keys; nothing in the control layer writes them.

#include <memory>

#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class Validation {
public:
    static const Typ& Klasse();
    static const OrvanePropertyVon<std::shared_ptr<void>>* FehlerProperty() { return fehler().Property; }
    static const OrvanePropertyVon<bool>* HasErrorProperty() { return hatFehler().Property; }

private:
    static const OrvanePropertyKey<std::shared_ptr<void>>& fehler();
    static const OrvanePropertyKey<bool>& hatFehler();
};

}  // namespace orvane::ui
