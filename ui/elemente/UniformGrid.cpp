/*
 * Lays out children in equal cells, row by row. Both layout passes call `Berechne` afresh to turn
 * the three properties and the visible children into a row count, a column count and a starting
 * offset. Measuring takes the largest child as the cell size, while arranging divides the final
 * size evenly. A grid over the cell limit is cut down and reported once, not refused.
 */
#include "ui/elemente/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/elemente/Saettigend.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
// Accepts 0 up to and including the given maximum. The cast holds because these properties are
// registered for `UniformGrid` only.
PropertyMetadata<int> Zaehlend(int hoechstens) {
    return {.Geaendert = [](OrvaneObject& o, const int&, const int&) {
                auto& g = static_cast<UniformGrid&>(o);
                g.InvalidateMeasure();
            },
            .Pruefung = [hoechstens](const int& w) { return w >= 0 && w <= hoechstens; }};
}
}  // namespace

const OrvanePropertyVon<int>* UniformGrid::RowsProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<UniformGrid>("Rows", Zaehlend(100'000));
    return p;
}
const OrvanePropertyVon<int>* UniformGrid::ColumnsProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<UniformGrid>("Columns", Zaehlend(100'000));
    return p;
}
const OrvanePropertyVon<int>* UniformGrid::FirstColumnProperty() {
    static const auto* p =
        OrvanePropertyVon<int>::Register<UniformGrid>("FirstColumn", Zaehlend(std::numeric_limits<int>::max()));
    return p;
}

UniformGrid::UniformGrid() {
    RowsProperty();
    ColumnsProperty();
    FirstColumnProperty();
    // A change of a count clears the report flag, so the next oversized grid is reported again.
    auto zuruecksetzen = MacheRueckruf<void()>([this] { gemeldet_ = false; });
    Abonniere(RowsProperty(), zuruecksetzen);
    Abonniere(ColumnsProperty(), zuruecksetzen);
    Abonniere(FirstColumnProperty(), zuruecksetzen);
}

UniformGrid::Zellen UniformGrid::Berechne() const {
    long long zeilen = GetValue(RowsProperty()), spalten = GetValue(ColumnsProperty());
    const long long erste = GetValue(FirstColumnProperty());
    // The offset counts only when `Columns` is set and larger than it; with automatic columns it
    // is 0.
    long long versatz = spalten > erste ? erste : 0;
    if (zeilen == 0 || spalten == 0) {
        long long n = 0;
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* e = GetVisualChild(i)->AlsUIElement(); e && e->GemerkteSichtbarkeit() != ui::Visibility::Collapsed)
                ++n;
        // An empty grid still gets one cell, so no derived count becomes 0.
        n = std::max<long long>(n, 1);
        // Rounds up to fit all visible children. With 7 of them, 3 rows give (7 + 2) / 3 = 3
        // columns; 4 columns and offset 1 give (7 + 1 + 3) / 4 = 2 rows.
        if (zeilen != 0) {
            spalten = (n + zeilen - 1) / zeilen;
        } else if (spalten != 0) {
            zeilen = (n + versatz + spalten - 1) / spalten;
        } else {
            // The loops correct any rounding of the root. For 7 children w is 2, and as 4 < 7 the
            // grid becomes 3 × 3; 9 children also give 3 × 3.
            long long w = static_cast<long long>(std::sqrt(static_cast<double>(n)));
            while (w * w > n) --w;
            while ((w + 1) * (w + 1) <= n) ++w;
            zeilen = spalten = w + (w * w < n ? 1 : 0);
        }
    }
    Zellen z;
    // The product can reach 100000 × 100000, too much for an `int`. Columns are capped first, then
    // rows get what is left: with a limit of 1000000 that example keeps 100000 columns and 10
    // rows.
    if (zeilen * spalten > Zellgrenze) {
        spalten = std::min(spalten, Zellgrenze);
        zeilen = std::max<long long>(Zellgrenze / spalten, 1);
        z.Begrenzt = true;
    }
    z.Zeilen = static_cast<int>(std::max<long long>(zeilen, 1));
    z.Spalten = static_cast<int>(std::max<long long>(spalten, 1));
    z.Versatz = versatz < z.Spalten ? static_cast<int>(versatz) : 0;
    return z;
}

Groesse UniformGrid::MeasureOverride(double width, double height) {
    const Zellen z = Berechne();
    double bw = 0, bh = 0;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        k->Measure(width / z.Spalten, height / z.Zeilen);
        bw = std::max(bw, k->DesiredSize().Width);
        bh = std::max(bh, k->DesiredSize().Height);
    }
    return Groesse{SMal(z.Spalten, bw), SMal(z.Zeilen, bh)};
}

Groesse UniformGrid::ArrangeOverride(double width, double height) {
    const Zellen z = Berechne();
    const double zw = width / z.Spalten, zh = height / z.Zeilen;
    long long index = z.Versatz;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        // Collapsed children take no cell, matching the count in `Berechne`.
        if (k->GemerkteSichtbarkeit() == ui::Visibility::Collapsed) {
            k->Arrange(0, 0, 0, 0);
            continue;
        }
        const long long spalte = index % z.Spalten, zeile = index / z.Spalten;
        k->Arrange(SMal(static_cast<double>(spalte), zw), SMal(static_cast<double>(zeile), zh), zw, zh);
        ++index;
    }
    // The flag keeps repeated layout passes from reporting again; a pass within the limit rearms
    // it.
    if (z.Begrenzt && !gemeldet_) {
        gemeldet_ = true;
        Anwendung::Melde(std::make_exception_ptr(plattform::UngueltigeOperation(
            "Das Raster hätte mehr als 1000000 Zellen (Rows × Columns); die Zeilen werden begrenzt.")));
    } else if (!z.Begrenzt) {
        gemeldet_ = false;
    }
    return Groesse{width, height};
}

}  // namespace orvane::ui
