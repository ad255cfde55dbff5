#pragma once

// The fixed translations between accessibility snapshots and UI Automation: roles to control
// types, pattern ids to pattern bits, node fields to property values, the properties a change
// raises, and window units to screen pixels.

#include <cstdint>
#include <vector>

#include "plattform/windows/UiaTypen.h"
#include "ui/barriere/BarriereKnoten.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class UiaUebersetzung {
public:
    static plattform::uia::CONTROLTYPEID Steuerelementart(const BarriereKnoten& knoten);
    // 0 for a pattern this system never offers.
    static std::uint16_t Muster(plattform::uia::PATTERNID muster);
    // VT_EMPTY for every property not translated, so UI Automation uses its default.
    static plattform::uia::VARIANT Wert(const BarriereKnoten& knoten, plattform::uia::PROPERTYID eigenschaft,
                                        bool hatFokus, const Rect& bezug);
    // The property ids a change of these groups raises on the node, in order.
    static std::vector<plattform::uia::PROPERTYID> Eigenschaften(BarriereEigenschaft bits, const BarriereKnoten& knoten);
    // Screen pixels of a rectangle in window units; empty unless width and height are above 0.
    static plattform::uia::UiaRect Bildschirm(const Rect& r, Point ursprung, double skala);
    // Window units of a screen point; (−1, −1) for a point or scale that cannot be mapped.
    static Point Einheiten(double x, double y, Point ursprung, double skala);
    static bool Schneidet(const Rect& a, const Rect& b);
};

}  // namespace orvane::ui
