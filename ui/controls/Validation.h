#pragma once

// The attached error state that input templates read to show their error look. Only this class
// holds the keys; a validator marks an element through `SetzeFehler`, which keeps the flag in step
// with the error object.

#include <memory>

#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class Validation {
public:
    static const Typ& Klasse();
    static const OrvanePropertyVon<std::shared_ptr<void>>* FehlerProperty() { return fehler().Property; }
    static const OrvanePropertyVon<bool>* HasErrorProperty() { return hatFehler().Property; }
    // An error object marks the element as in error; none clears both values.
    static void SetzeFehler(OrvaneObject& element, std::shared_ptr<void> fehler);

private:
    static const OrvanePropertyKey<std::shared_ptr<void>>& fehler();
    static const OrvanePropertyKey<bool>& hatFehler();
};

}  // namespace orvane::ui
