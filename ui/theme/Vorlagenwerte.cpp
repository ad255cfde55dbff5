/*
 * Looks up typed resources on an element and substitutes the template's default where the key is
 * absent; Mass alone also checks the value it finds, through Begrenzt.
 */
#include "ui/theme/Vorlagenwerte.h"

#include <algorithm>
#include <cmath>

#include "ui/elemente/Interpolationen.h"

namespace orvane::ui {

std::shared_ptr<Brush> Vorlagenwerte::Farbe(const FrameworkElement& e, const Pinselschluessel& k) {
    std::shared_ptr<Brush> p;
    // A null result has two causes, an absent key or a key that holds a null brush, and callers
    // cannot tell them apart.
    if (!e.TryFindResource(k, p)) return nullptr;
    return p;
}

double Vorlagenwerte::Begrenzt(double wert, double vorgabe) {
    // Infinity takes the default instead of the cap, and NaN has to be caught here because wert <
    // 0 is false for it. With a default of 32, -1 gives 32, 0 stays 0 and 1500 becomes 1000. The
    // default itself is not capped.
    if (!std::isfinite(wert) || wert < 0) return vorgabe;
    return std::min(wert, Obergrenze);
}

double Vorlagenwerte::Mass(const FrameworkElement& e, const Zahlschluessel& k, double vorgabe) {
    double wert = 0;
    if (!e.TryFindResource(k, wert)) return vorgabe;
    return Begrenzt(wert, vorgabe);
}

double Vorlagenwerte::Roh(const FrameworkElement& e, const Zahlschluessel& k, double vorgabe) {
    double wert = 0;
    return e.TryFindResource(k, wert) ? wert : vorgabe;
}

CornerRadius Vorlagenwerte::Radius(const FrameworkElement& e, const Radiusschluessel& k, CornerRadius vorgabe) {
    CornerRadius wert;
    return e.TryFindResource(k, wert) ? wert : vorgabe;
}

Thickness Vorlagenwerte::Dicke(const FrameworkElement& e, const Dickeschluessel& k, Thickness vorgabe) {
    Thickness wert;
    return e.TryFindResource(k, wert) ? wert : vorgabe;
}

bool Vorlagenwerte::Flag(const FrameworkElement& e, const Flagschluessel& k, bool vorgabe) {
    bool wert = false;
    return e.TryFindResource(k, wert) ? wert : vorgabe;
}

const std::shared_ptr<const Uebergang<std::shared_ptr<Brush>>>& Vorlagenwerte::Pinseluebergang() {
    // A tick is 100 ns, so 830000 ticks make the 83 ms.
    static const auto u = std::make_shared<const Uebergang<std::shared_ptr<Brush>>>(
        plattform::Dauer::AusTicks(UebergangTicks), &Interpolationen::Pinsel);
    return u;
}

}  // namespace orvane::ui
