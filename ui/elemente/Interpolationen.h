#pragma once

#include <memory>

#include "ui/grafik/Brush.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class PinselPuffer;

class Interpolationen {
public:
    static double Zahl(const double& von, const double& nach, double f) { return von + (nach - von) * f; }
    static Thickness Dicke(const Thickness& von, const Thickness& nach, double f) {
        return Thickness{Zahl(von.Left, nach.Left, f), Zahl(von.Top, nach.Top, f), Zahl(von.Right, nach.Right, f),
                         Zahl(von.Bottom, nach.Bottom, f)};
    }
    static std::shared_ptr<Brush> Pinsel(const std::shared_ptr<Brush>& von, const std::shared_ptr<Brush>& nach, double f) {
        return MischePinsel(von, nach, nullptr, f);
    }
    // A missing side fades through the other side's colour with alpha 0, never through black.
    static std::shared_ptr<Brush> MischePinsel(const std::shared_ptr<Brush>& von, const std::shared_ptr<Brush>& nach,
                                               PinselPuffer* puffer, double f);
    // Mixed with premultiplied channels, rounded half to even.
    static Color Mische(Color a, Color b, double f);
};

}  // namespace orvane::ui
