#pragma once

#include "plattform/Datensatz.h"
#include "ui/grafik/Color.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

// A triangle painted with its corner colours interpolated over it.
struct MeshTriangle {
    Point A{};
    Color ColorA{};
    Point B{};
    Color ColorB{};
    Point C{};
    Color ColorC{};
    ORVANE_DATENSATZ(MeshTriangle, A, ColorA, B, ColorB, C, ColorC)
};

}  // namespace orvane::ui
