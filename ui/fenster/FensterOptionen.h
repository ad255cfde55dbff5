#pragma once

// What a window element asks of its host window when it is created.

#include <string>

#include "plattform/Datensatz.h"
#include "ui/grafik/Size.h"

namespace orvane::ui {

struct FensterOptionen {
    static constexpr double Kleinste = 1;
    static constexpr double Groesste = 100000;

    std::string Titel{};
    double Breite = 0;
    double Hoehe = 0;
    bool ImTaskleiste = true;
    bool UeberAllen = false;
    bool OhneRahmen = false;
    bool OhneAktivierung = false;

    // The wished size limited to 1 … 100,000, with 800 × 600 for values that are not finite.
    Size BegrenzteGroesse() const { return Size{Begrenze(Breite, 800), Begrenze(Hoehe, 600)}; }
    static double Begrenze(double wert, double ersatz);

    ORVANE_DATENSATZ(FensterOptionen, Titel, Breite, Hoehe, ImTaskleiste, UeberAllen, OhneRahmen, OhneAktivierung)
    ORVANE_BERECHNET(BegrenzteGroesse())
};

inline double FensterOptionen::Begrenze(double wert, double ersatz) {
    if (!std::isfinite(wert)) return ersatz;
    if (wert < Kleinste) return Kleinste;
    if (wert > Groesste) return Groesste;
    return wert;
}

}  // namespace orvane::ui
