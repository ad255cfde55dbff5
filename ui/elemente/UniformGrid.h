#pragma once

#include "ui/elemente/Panel.h"

namespace orvane::ui {

// Equal cells in rows and columns. An oversized grid is cut to 1,000,000 cells and reported
// once until one of its counts changes.
class UniformGrid : public Panel {
    ORVANE_UI_TYP(UniformGrid, Panel)

public:
    bool TrefferInnen() const override { return IstGenau<UniformGrid>(); }
    static constexpr long long Zellgrenze = 1'000'000;

    UniformGrid();
    static const OrvanePropertyVon<int>* RowsProperty();
    static const OrvanePropertyVon<int>* ColumnsProperty();
    static const OrvanePropertyVon<int>* FirstColumnProperty();

    struct Zellen {
        int Zeilen = 1;
        int Spalten = 1;
        int Versatz = 0;
        bool Begrenzt = false;
    };
    Zellen Berechne() const;
    bool Gemeldet() const { return gemeldet_; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    bool gemeldet_ = false;
};

}  // namespace orvane::ui
