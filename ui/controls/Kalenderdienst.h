#pragma once

// Today's date for the calendar and date-time controls, read from the injectable clock.

#include <memory>

#include "plattform/Uhr.h"
#include "ui/controls/Datum.h"

namespace orvane::ui {

class Kalenderdienst {
public:
    // The date part of the local now, of kind local. A failing clock is offered to
    // `Anwendung::Melde` and the operating system's local date answers instead.
    static Datum Heute();
    // The clock's current instant; its failure travels to the caller.
    static plattform::DatumZeit Jetzt();

    // For tests: the clock to read (null: the system clock).
    static void SetzeUhr(std::shared_ptr<plattform::Uhr> uhr);
};

}  // namespace orvane::ui
