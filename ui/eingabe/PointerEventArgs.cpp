/*
 * Copies raw input data into pointer arguments and converts their root position into an element's
 * own coordinates.
 */
#include "ui/eingabe/PointerEventArgs.h"

#include <limits>

#include "ui/elemente/Visual.h"

namespace orvane::ui {

PointerEventArgs& PointerEventArgs::Uebernimm(const EingabeEreignis& e) {
    ZeigerArt = e.ZeigerArt;
    Tasten = e.Tasten;
    GeaenderteTaste = e.GeaenderteTaste;
    ZeigerId = e.ZeigerId;
    Zeit = e.Zeit;
    Druck = e.Druck;
    Modifikatoren = e.Modifikatoren;
    Position = e.Position;
    return *this;
}

Point InsElement(const Visual& element, const Point& position) {
    Matrix m = Matrix::Identity();
    int n = 0;
    // Factors are multiplied from the element outwards, so the product maps local to root
    // coordinates. The count bounds the walk through the parents.
    for (const Visual* v = &element; v != nullptr && n < Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        m = m * v->LokalZuEltern();
    Matrix umkehr;
    if (!m.TryInvert(umkehr)) {
        // NaN marks the position as unusable: ordered comparisons with it are false, so a bounds
        // test of the form x >= left fails.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return Point{nan, nan};
    }
    return umkehr.Transform(position.X, position.Y);
}

Point PointerEventArgs::PositionIn(const Visual* element) const {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return InsElement(*element, Position);
}

}  // namespace orvane::ui
