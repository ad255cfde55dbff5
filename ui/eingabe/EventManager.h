#pragma once

// The process-wide registry of routed events and class handlers. Class-handler arrays are
// replaced as a whole on every registration, so a route walk takes the lock once for the lookup
// and iterates its snapshot while handlers run.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/eingabe/KlassenHandler.h"
#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

class EventManager {
public:
    using Liste = std::shared_ptr<const std::vector<KlassenHandler>>;

    template <class T>
    static std::shared_ptr<RoutedEventVon<T>> Register(const std::string& name, RoutingStrategy strategy,
                                                       const Typ* owner) {
        PruefeUndTrageEin(name, strategy, owner);
        return std::make_shared<RoutedEventVon<T>>(name, *owner, strategy);
    }

    static void RegisterClassHandler(const Typ* classType, const RoutedEvent* routedEvent, const Handler& handler,
                                     bool handledEventsToo = false);
    // The event's class handlers in registration order; the same shared empty array when none.
    static Liste KlassenHandlerVon(const RoutedEvent* routedEvent);

private:
    static void PruefeUndTrageEin(const std::string& name, RoutingStrategy strategy, const Typ* owner);
};

}  // namespace orvane::ui
