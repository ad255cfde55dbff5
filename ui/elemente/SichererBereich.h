#pragma once

// The attached properties and small helpers with which window content stays clear of system
// insets and the on-screen keyboard.

#include "ui/elemente/TastaturAnpassung.h"
#include "ui/kern/OrvaneProperty.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class Fensterwurzel;
class UIElement;

class SichererBereich {
public:
    static constexpr double Hoechstwert = 100'000;

    // Read-only, inherited: the insets the window root hands to its content.
    static const OrvanePropertyVon<Thickness>* EinzuegeProperty();
    static const OrvanePropertyKey<Thickness>& EinzuegeKey();
    static const OrvanePropertyVon<bool>* RandZuRandProperty();
    static const OrvanePropertyVon<ui::TastaturAnpassung>* TastaturAnpassungProperty();

    static bool GetRandZuRand(const UIElement* element);
    static ui::TastaturAnpassung GetTastaturAnpassung(const UIElement* element);

    static double Sauber(double wert);
    static Thickness Saubere(double links, double oben, double rechts, double unten);
    static Thickness Abzug(const Thickness& a, const Thickness& b);
    static Thickness Groesser(const Thickness& a, const Thickness& b);
    // The element's parent when that parent is a window root, else none.
    static Fensterwurzel* FensterwurzelVon(const UIElement* element);
};

}  // namespace orvane::ui
