#pragma once

// The inset arithmetic of host windows: system bars and an on-screen keyboard, each four edges
// in device-independent units, made finite, not negative and no larger than the client area.
// The left and top edges win where insets overlap.

#include "ui/kern/Thickness.h"

namespace orvane::ui {

class Fenstereinzuege {
public:
    static constexpr double Grenze = 100000;

    struct Paar {
        Thickness System;
        Thickness Tastatur;
        ORVANE_DATENSATZ(Paar, System, Tastatur)
    };

    static double Kante(double x);
    static double Seite(double x, double grenze);
    static Thickness Begrenze(const Thickness& t, double breite, double hoehe);
    static Thickness Normiert(const Thickness& t);
    static Paar Begrenzt(const Thickness& system, const Thickness& tastatur, double breite, double hoehe);
};

}  // namespace orvane::ui
