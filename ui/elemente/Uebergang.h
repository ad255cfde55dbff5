/*
 * Bundles a duration, an interpolation and an easing function, and checks them once in the
 * constructor. There are no setters, so readers can rely on those checks. Nothing here keeps time;
 * whoever runs the transition reads the three parts through the getters.
 */
#pragma once

// How a property moves to a new value: duration (0 … 60 s), interpolation and easing.

#include <functional>
#include <memory>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Zeit.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

class Beschleunigungen {
public:
    static double Linear(double x) { return x; }
    // Fast start, gentle end: at x = 0.5 it already yields 1 - 0.125 = 0.875.
    static double Auslaufend(double x) { return 1 - (1 - x) * (1 - x) * (1 - x); }
};

template <class T>
class Uebergang {
public:
    using Interpolation = std::function<T(const T& von, const T& nach, double anteil)>;
    using Beschleunigung = std::function<double(double)>;

    Uebergang(plattform::Dauer dauer, Interpolation interpolation, Beschleunigung beschleunigung = nullptr)
        : dauer_(dauer), interpolation_(std::move(interpolation)), beschleunigung_(std::move(beschleunigung)) {
        // Tests the member, because the parameter has already been moved from.
        if (!interpolation_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "interpolation");
        if (dauer.AlleTicks() < 0 || dauer.AlleTicks() > plattform::Dauer(std::chrono::seconds(60)).AlleTicks())
            throw BereichsWertFehler("Die Dauer muss zwischen 0 und 00:01:00 liegen.", "dauer", dauer.Iso());
        // Fills in a default, so a missing easing means linear progress.
        if (!beschleunigung_) beschleunigung_ = &Beschleunigungen::Linear;
    }

    plattform::Dauer Dauer() const { return dauer_; }
    const Interpolation& Interpolation_() const { return interpolation_; }
    const Beschleunigung& Beschleunigung_() const { return beschleunigung_; }

private:
    plattform::Dauer dauer_;
    Interpolation interpolation_;
    Beschleunigung beschleunigung_;
};

}  // namespace orvane::ui
