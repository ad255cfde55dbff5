/*
 * Blends colours and brushes for a progress value. MischePinsel settles the end points and brushes
 * that cannot be blended, then passes two solid colours to Mische. The result goes into the
 * caller's buffer, or into a new brush if there is none.
 */
#include "ui/elemente/Interpolationen.h"

#include <algorithm>
#include <cmath>

#include "ui/elemente/PinselPuffer.h"

namespace orvane::ui {

Color Interpolationen::Mische(Color a, Color b, double f) {
    if (std::isnan(f) || f < 0) f = 0;
    if (f > 1) f = 1;
    const double alpha = a.A + (static_cast<double>(b.A) - a.A) * f;
    // Nothing visible is left, and the channels below divide by alpha.
    if (alpha <= 0) return Color{};
    auto kanal = [&](std::uint8_t ca, std::uint8_t cb) {
        // Weighting by alpha keeps a transparent side from tinting the mix: from alpha 0 to alpha
        // 200 with red 100, halfway gives alpha 100 and red 10000 / 100 = 100.
        const double va = static_cast<double>(ca) * a.A, vb = static_cast<double>(cb) * b.A;
        const double c = std::nearbyint((va + (vb - va) * f) / alpha);
        return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0));
    };
    return Color{static_cast<std::uint8_t>(std::clamp(std::nearbyint(alpha), 0.0, 255.0)), kanal(a.R, b.R),
                 kanal(a.G, b.G), kanal(a.B, b.B)};
}

std::shared_ptr<Brush> Interpolationen::MischePinsel(const std::shared_ptr<Brush>& von,
                                                     const std::shared_ptr<Brush>& nach, PinselPuffer* puffer,
                                                     double f) {
    if (!von && !nach) return nullptr;
    if (f >= 1) return nach;
    if (f <= 0) return von;
    auto* sv = dynamic_cast<SolidColorBrush*>(von.get());
    auto* sn = dynamic_cast<SolidColorBrush*>(nach.get());
    // Brushes other than solid ones cannot be mixed, so the result switches over at the halfway
    // point.
    if ((von && sv == nullptr) || (nach && sn == nullptr)) return f < 0.5 ? von : nach;
    Color a = sv != nullptr ? sv->Color : Color{0, sn->Color.R, sn->Color.G, sn->Color.B};
    Color b = sn != nullptr ? sn->Color : Color{0, a.R, a.G, a.B};
    const Color m = Mische(a, b, f);
    if (puffer != nullptr) return puffer->Zwischen(m);
    return std::make_shared<SolidColorBrush>(m);
}

}  // namespace orvane::ui
