#pragma once

// Raises a host's own notification subscriber by subscriber: a failing subscriber neither stops
// the others nor goes unreported. Each failure is offered to the application; the first one no
// handler took is rethrown, as thrown, after the last subscriber ran.

#include <exception>
#include <utility>

#include "ui/eingabe/Ereignisliste.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

class Ausnahmefalle {
public:
    template <class T, class Wert>
    static void Rufe(const Ereignisliste<void(T)>& handler, Wert&& wert) {
        const auto liste = handler.Stand();
        if (!liste) return;
        std::exception_ptr erste;
        for (const auto& h : *liste) {
            try {
                (*h)(wert);
            } catch (...) {
                auto fehler = std::current_exception();
                if (!Anwendung::MeldeAusnahme(fehler) && !erste) erste = std::move(fehler);
            }
        }
        if (erste) std::rethrow_exception(erste);
    }
};

}  // namespace orvane::ui
