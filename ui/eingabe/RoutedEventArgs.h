#pragma once

#include "plattform/Fehler.h"

namespace orvane::ui {

class OrvaneObject;
class RoutedEvent;

// The plain base of event arguments.
struct EventArgs {
    virtual ~EventArgs() = default;
};

// Arguments of a routed event. `RoutedEvent` stays writable: one object serves a Preview and
// bubbling pair by swapping it. `Source` is a plain back link, set when the event is raised.
class RoutedEventArgs : public EventArgs {
public:
    explicit RoutedEventArgs(const ::orvane::ui::RoutedEvent* routedEvent) : RoutedEvent(routedEvent) {
        if (routedEvent == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "routedEvent");
    }

    const ::orvane::ui::RoutedEvent* RoutedEvent;
    OrvaneObject* Source = nullptr;
    bool Handled = false;
};

}  // namespace orvane::ui
