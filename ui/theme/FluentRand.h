#pragma once

// The Fluent control border: a ring of `Dicke` inside the element's box, with rounded corners,
// whose bottom edge blends into a second colour over its last 3 units. The ring geometry is one
// buffer refilled in place and rebuilt only when size, thickness or radii change; blended brushes
// live in 4 slots so that the few colour pairs of a window do not allocate a gradient per frame.
// Never hit: pointer input goes to the elements below.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/kern/CornerRadius.h"

namespace orvane::ui {

class FluentRand : public FrameworkElement {
    ORVANE_UI_TYP(FluentRand, FrameworkElement)

public:
    FluentRand();

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* RandProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* UntenProperty();
    static const OrvanePropertyVon<ui::CornerRadius>* CornerRadiusProperty();
    static const OrvanePropertyVon<double>* DickeProperty();

    // The blended border brush for a height, from the 4-slot cache or new.
    std::shared_ptr<Brush> Verlauf(Color oben, Color unten, double hoehe);

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double x, double y) override;

    // How often the ring was filled and how many gradients were made, for checks of the caches.
    std::uint64_t Ringaufbauten() const { return ringaufbauten_; }
    std::uint64_t Verlaufsaufbauten() const { return verlaufsaufbauten_; }

private:
    struct Ringmass {
        double Dicke = 0, Breite = 0, Hoehe = 0;
        ui::CornerRadius Radien;
        bool Rund = false;
    };
    struct Verlaufsplatz {
        std::shared_ptr<Brush> Pinsel;
        Color Oben, Unten;
        double Hoehe = 0;
    };

    std::shared_ptr<PathGeometry> ring_;
    Ringmass mass_;
    bool ringGueltig_ = false;
    std::array<Verlaufsplatz, 4> verlaeufe_;
    std::size_t naechster_ = 0;
    std::uint64_t ringaufbauten_ = 0;
    std::uint64_t verlaufsaufbauten_ = 0;
};

}  // namespace orvane::ui
