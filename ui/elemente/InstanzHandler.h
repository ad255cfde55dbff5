#pragma once

#include <ostream>
#include <string>

#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

// One handler an element added for a routed event.
struct InstanzHandler {
    const RoutedEvent* Ereignis = nullptr;
    ::orvane::ui::Handler Handler = nullptr;
    bool AuchBehandelte = false;
    // `Handler->Aufruf()`, taken once when the handler was added.
    const AllgemeinerAufruf* Direkt = nullptr;

    friend bool operator==(const InstanzHandler&, const InstanzHandler&) = default;
    std::string Text() const;
};

std::ostream& operator<<(std::ostream& aus, const InstanzHandler& h);

}  // namespace orvane::ui
