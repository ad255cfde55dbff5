#include "ui/fenster/Fenstereinzuege.h"

#include <algorithm>
#include <cmath>

namespace orvane::ui {

double Fenstereinzuege::Kante(double x) { return std::isfinite(x) && x > 0 ? std::min(x, Grenze) : 0; }

double Fenstereinzuege::Seite(double x, double grenze) { return std::isfinite(x) && x > 0 ? std::min(x, grenze) : 0; }

Thickness Fenstereinzuege::Begrenze(const Thickness& t, double breite, double hoehe) {
    Thickness r;
    r.Left = Seite(t.Left, breite);
    r.Top = Seite(t.Top, hoehe);
    r.Right = Seite(t.Right, breite - r.Left);
    r.Bottom = Seite(t.Bottom, hoehe - r.Top);
    return r;
}

Thickness Fenstereinzuege::Normiert(const Thickness& t) {
    return Thickness{Seite(t.Left, Grenze), Seite(t.Top, Grenze), Seite(t.Right, Grenze), Seite(t.Bottom, Grenze)};
}

Fenstereinzuege::Paar Fenstereinzuege::Begrenzt(const Thickness& system, const Thickness& tastatur, double breite,
                                                double hoehe) {
    const double b = Kante(breite), h = Kante(hoehe);
    return Paar{Normiert(Begrenze(system, b, h)), Normiert(Begrenze(tastatur, b, h))};
}

}  // namespace orvane::ui
