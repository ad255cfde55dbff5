#pragma once

#include <ostream>
#include <string>

#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

// A handler that runs for every instance of `Klasse` on an event's route.
struct KlassenHandler {
    const Typ* Klasse = nullptr;
    ::orvane::ui::Handler Handler = nullptr;
    bool AuchBehandelte = false;

    friend bool operator==(const KlassenHandler&, const KlassenHandler&) = default;
    std::string Text() const;
};

std::ostream& operator<<(std::ostream& aus, const KlassenHandler& h);

}  // namespace orvane::ui
