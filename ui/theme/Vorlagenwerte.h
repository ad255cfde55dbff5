#pragma once

// The lookups every Fluent template makes on the control it templates: brushes (none when the key
// is absent or holds none), sizes by the template size rule (found, finite, not negative, capped
// at 1000, else the template's default), radii, thicknesses and flags as found, and the 83 ms
// brush transition that blends a computed colour change.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Uebergang.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Vorlagenwerte {
public:
    static constexpr double Obergrenze = 1000;
    static constexpr std::int64_t UebergangTicks = 830000;

    static std::shared_ptr<Brush> Farbe(const FrameworkElement& e, const Pinselschluessel& k);
    static double Mass(const FrameworkElement& e, const Zahlschluessel& k, double vorgabe);
    // A number as found (no check), the default when absent.
    static double Roh(const FrameworkElement& e, const Zahlschluessel& k, double vorgabe);
    static ui::CornerRadius Radius(const FrameworkElement& e, const Radiusschluessel& k, ui::CornerRadius vorgabe);
    static Thickness Dicke(const FrameworkElement& e, const Dickeschluessel& k, Thickness vorgabe);
    static bool Flag(const FrameworkElement& e, const Flagschluessel& k, bool vorgabe = false);

    // The size rule alone: a usable value capped at 1000, else the default.
    static double Begrenzt(double wert, double vorgabe);

    // The 83 ms transition blending brushes channel by channel, one instance for every look.
    static const std::shared_ptr<const Uebergang<std::shared_ptr<Brush>>>& Pinseluebergang();
};

}  // namespace orvane::ui
