/*
 * Keeps the requested length and bounds of one grid track apart from the size and offset computed
 * for it. Reading is open to all code, while the fields themselves are written here or by the
 * befriended grid classes.
 */
#pragma once

// A grid row or column: its length with bounds, and what the last arrangement gave it.

#include <limits>

#include "ui/elemente/GridLength.h"

namespace orvane::ui {

class Grid;

class DefinitionBase {
public:
    virtual ~DefinitionBase() = default;

    Grid* Besitzer() const { return besitzer_; }
    const GridLength& Laenge() const { return laenge_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double ActualSize() const { return actualSize_; }
    double Offset() const { return offset_; }

    void Setze(const GridLength& laenge);
    void SetzeMinimum(double wert);
    void SetzeMaximum(double wert);

private:
    template <class>
    friend class DefinitionCollection;
    friend class Grid;
    friend class Grid_Achse;
    void aendere();

    // Raw pointer: it does not keep the grid alive.
    Grid* besitzer_ = nullptr;
    // A fresh definition asks for one star share between 0 and infinity.
    GridLength laenge_ = GridLength::Star(1);
    double minimum_ = 0;
    double maximum_ = std::numeric_limits<double>::infinity();
    double actualSize_ = 0;
    double offset_ = 0;
};

class RowDefinition : public DefinitionBase {};
class ColumnDefinition : public DefinitionBase {};

}  // namespace orvane::ui
