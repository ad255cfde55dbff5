#pragma once

// System bars and on-screen keyboard over the client area, which the window binding keeps the
// content clear of. The client size is the window's own.

#include "ui/kern/Thickness.h"

namespace orvane::ui {

class IHostEinzuege {
public:
    virtual ~IHostEinzuege() = default;
    virtual Thickness Systemeinzuege() const = 0;
    virtual Thickness Tastatureinzuege() const = 0;
};

}  // namespace orvane::ui
