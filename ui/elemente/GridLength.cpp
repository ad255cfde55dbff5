/*
 * Builds fixed and star lengths through one shared check, so a negative, NaN or infinite number
 * raises an argument error quoting the value before any length exists.
 */
#include "ui/elemente/GridLength.h"

#include <charconv>
#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {
// Shortest round-trip form, invariant culture.
std::string Zahl(double w) {
    if (std::isnan(w)) return "NaN";
    if (std::isinf(w)) return w > 0 ? "∞" : "-∞";
    char puffer[32];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, w);
    return fehler == std::errc{} ? std::string(puffer, ende) : std::string("?");
}
}  // namespace

double GridLength::Pruefe(double wert, const std::string& parameter) {
    // A NaN would pass the comparison with 0, so the finite test is needed as well.
    if (!std::isfinite(wert) || wert < 0)
        throw plattform::ArgumentFehler("Der Wert " + Zahl(wert) + " ist keine gültige Länge (endlich, ≥ 0).",
                                        parameter);
    return wert;
}

GridLength GridLength::Pixel(double einheiten) {
    return {Pruefe(einheiten, "einheiten"), ui::GridUnitType::Pixel};
}

GridLength GridLength::Star(double gewicht) { return {Pruefe(gewicht, "gewicht"), ui::GridUnitType::Star}; }

bool GridLength::Gleich(const GridLength& o) const {
    if (Einheit != o.Einheit) return false;
    // NaN differs from itself under ==, hence the second test; two infinities of the same sign
    // already match in the first.
    return Value == o.Value || (std::isnan(Value) && std::isnan(o.Value));
}

}  // namespace orvane::ui
