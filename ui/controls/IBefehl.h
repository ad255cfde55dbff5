#pragma once

// What a button runs after its Click: a command that can refuse (which disables the button) and
// tells when its answer may have changed. The framework brings no implementation of its own.

#include "ui/controls/Inhalt.h"
#include "ui/eingabe/Ereignisliste.h"

namespace orvane::ui {

class IBefehl {
public:
    virtual ~IBefehl() = default;
    virtual bool KannAusfuehren(const Inhalt& parameter) = 0;
    virtual void Ausfuehren(const Inhalt& parameter) = 0;
    // Raised on the UI thread when `KannAusfuehren` may answer differently.
    Ereignisliste<void()> KannAusfuehrenGeaendert;
};

}  // namespace orvane::ui
