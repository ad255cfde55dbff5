#pragma once

#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui {

class UIElement;

// An action asked of an element that is not enabled; a kind of state error.
class ElementNotEnabledException : public plattform::UngueltigeOperation {
public:
    using plattform::UngueltigeOperation::UngueltigeOperation;
    // Throws "<aktion> ist nicht möglich: Das Element ist nicht aktiv." unless the element is enabled.
    static void WennInaktiv(const UIElement* element, const std::string& aktion);
};

}  // namespace orvane::ui
