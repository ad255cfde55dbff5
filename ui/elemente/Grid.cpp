/*
 * Lays out children in rows and columns whose tracks are fixed, automatic or star-sized, with one
 * axis object per direction doing the track arithmetic. Cell positions are attached properties on
 * the children, clamped to the existing tracks whenever they are read. Measuring collects the
 * children with their cells, then visits them in an order that settles non-star tracks before star
 * tracks share what is left, columns before rows. Arranging relies on the axis state left by the
 * measure, fixes the final track sizes, writes them back to the definitions and places each child.
 */
#include "ui/elemente/Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::ui {

namespace {
// A changed cell value alters track sizes as well as the child's position, so the parent grid has
// to measure again. `mindestens` is the inclusive lower bound: 0 for indexes, 1 for spans.
PropertyMetadata<int> Zellwert(int mindestens, int standard) {
    return {.Geaendert = [](OrvaneObject& o, const int&, const int&) { Panel::ElternNeuMessen<Grid>(o); },
            .Pruefung = [mindestens](const int& w) { return w >= mindestens; },
            .Standardwert = standard};
}
constexpr double Unendlich = std::numeric_limits<double>::infinity();
}  // namespace

const OrvanePropertyVon<int>* Grid::RowProperty() {
    static const auto* p = OrvanePropertyVon<int>::RegisterAttached<Grid>("Row", Zellwert(0, 0));
    return p;
}
const OrvanePropertyVon<int>* Grid::ColumnProperty() {
    static const auto* p = OrvanePropertyVon<int>::RegisterAttached<Grid>("Column", Zellwert(0, 0));
    return p;
}
const OrvanePropertyVon<int>* Grid::RowSpanProperty() {
    static const auto* p = OrvanePropertyVon<int>::RegisterAttached<Grid>("RowSpan", Zellwert(1, 1));
    return p;
}
const OrvanePropertyVon<int>* Grid::ColumnSpanProperty() {
    static const auto* p = OrvanePropertyVon<int>::RegisterAttached<Grid>("ColumnSpan", Zellwert(1, 1));
    return p;
}

Grid::Grid() {
    RowProperty();
    ColumnProperty();
    RowSpanProperty();
    ColumnSpanProperty();
}

int Grid::Lies(const UIElement* element, const OrvanePropertyVon<int>* eigenschaft) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(eigenschaft);
}

void Grid::Setze(UIElement* element, const OrvanePropertyVon<int>* eigenschaft, int wert) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(eigenschaft, wert);
}

// Clamps instead of failing, so the stored values may exceed the grid. With 3 columns, Column 5
// and ColumnSpan 2 give column 2 and span 1. A grid without definitions counts as one track, and a
// span stays at least 1.
Grid::Zellbereich Grid::Zelle(const UIElement* kind) const {
    const int spalten = std::max(1, spalten_.Count()), zeilen = std::max(1, zeilen_.Count());
    Zellbereich z;
    z.Spalte = std::min(Lies(kind, ColumnProperty()), spalten - 1);
    z.Spalten = std::min(Lies(kind, ColumnSpanProperty()), spalten - z.Spalte);
    z.Zeile = std::min(Lies(kind, RowProperty()), zeilen - 1);
    z.Zeilen = std::min(Lies(kind, RowSpanProperty()), zeilen - z.Zeile);
    return z;
}

void Grid::messe(const Eintrag& e, double w, double h) { e.Kind->Measure(w, h); }

// Reads `DesiredSize`, so the child must have been measured in the current pass first.
void Grid::erweitereSpalten(const Eintrag& e) {
    spaltenAchse_.Erweitere(e.Zelle.Spalte, e.Zelle.Spalten, e.Kind->DesiredSize().Width);
}

void Grid::erweitereZeilen(const Eintrag& e) {
    zeilenAchse_.Erweitere(e.Zelle.Zeile, e.Zelle.Zeilen, e.Kind->DesiredSize().Height);
}

Groesse Grid::MeasureOverride(double width, double height) {
    kinder_.clear();
    {
        UIElementCollection::Enumerator it(*this);
        while (it.MoveNext()) kinder_.push_back({it.Current(), Zelle(it.Current())});
    }
    Grid_Achse& sp = spaltenAchse_;
    Grid_Achse& ze = zeilenAchse_;
    sp.Bereite(spalten_, width == Unendlich);
    ze.Bereite(zeilen_, height == Unendlich);
    auto sternS = [&](const Eintrag& e) { return sp.HatStern(e.Zelle.Spalte, e.Zelle.Spalten); };
    auto sternZ = [&](const Eintrag& e) { return ze.HatStern(e.Zelle.Zeile, e.Zelle.Zeilen); };
    auto platz = [&](const Eintrag& e) {
        messe(e, sp.Platz(e.Zelle.Spalte, e.Zelle.Spalten), ze.Platz(e.Zelle.Zeile, e.Zelle.Zeilen));
    };

    // Pass 1: children without star tracks fix the automatic tracks they lie in alone.
    int groessteSpanne = 1;
    for (const Eintrag& e : kinder_) {
        if (sternS(e) || sternZ(e)) continue;
        platz(e);
        if (e.Zelle.Spalten == 1) erweitereSpalten(e);
        if (e.Zelle.Zeilen == 1) erweitereZeilen(e);
        // One maximum covers both directions: a child spanning 3 columns and 2 rows grows its rows
        // at `s` = 2 and its columns at `s` = 3.
        groessteSpanne = std::max({groessteSpanne, e.Zelle.Spalten, e.Zelle.Zeilen});
    }
    // Pass 2: their spanning cells grow the automatic tracks, narrow spans first.
    for (int s = 2; s <= groessteSpanne; ++s)
        for (const Eintrag& e : kinder_) {
            if (sternS(e) || sternZ(e)) continue;
            if (e.Zelle.Spalten == s) erweitereSpalten(e);
            if (e.Zelle.Zeilen == s) erweitereZeilen(e);
        }
    // Pass 3: a child in a non-star column whose rows are stars widens its column before the
    // star columns share the width.
    if (width != Unendlich && std::isfinite(width))
        for (const Eintrag& e : kinder_) {
            if (e.Zelle.Spalten != 1 || sternS(e) || !sternZ(e)) continue;
            // The star rows have no height yet, so the child is asked for its width with unlimited
            // height; pass 6 measures it again with the real one.
            messe(e, sp.Platz(e.Zelle.Spalte, 1), Unendlich);
            erweitereSpalten(e);
        }
    if (!sp.Unbegrenzt()) sp.Verteile(width);
    // Pass 4 and 5: star columns, fixed rows.
    int zeilenSpanne = 1;
    for (const Eintrag& e : kinder_) {
        if (!sternS(e) || sternZ(e)) continue;
        platz(e);
        if (e.Zelle.Spalten == 1) erweitereSpalten(e);
        if (e.Zelle.Zeilen == 1) erweitereZeilen(e);
        zeilenSpanne = std::max(zeilenSpanne, e.Zelle.Zeilen);
    }
    for (int s = 2; s <= zeilenSpanne; ++s)
        for (const Eintrag& e : kinder_)
            if (sternS(e) && !sternZ(e) && e.Zelle.Zeilen == s) erweitereZeilen(e);
    // Rows can share the height only now, because the children in star columns have just set the
    // heights of their non-star rows.
    if (!ze.Unbegrenzt()) ze.Verteile(height);
    // Pass 6: children in star rows, now that the rows are shared.
    for (const Eintrag& e : kinder_) {
        if (!sternZ(e)) continue;
        platz(e);
        // A span that touches a star column adds nothing to the column widths; a single column or
        // a span without stars does.
        if (e.Zelle.Spalten == 1 || !sternS(e)) erweitereSpalten(e);
        if (e.Zelle.Zeilen == 1) erweitereZeilen(e);
    }
    Groesse g{sp.SchliesseMessenAb(), ze.SchliesseMessenAb()};
    // The entries hold plain child pointers, so they are dropped once the measure is done.
    kinder_.clear();
    return g;
}

Groesse Grid::ArrangeOverride(double width, double height) {
    // Both axes must be ordered before offsets and sums are read below.
    spaltenAchse_.Ordne(width);
    zeilenAchse_.Ordne(height);
    spaltenAchse_.Schreibe(spalten_);
    zeilenAchse_.Schreibe(zeilen_);
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        // The cell is worked out afresh, since the measure's entries are gone.
        const Zellbereich z = Zelle(k);
        k->Arrange(spaltenAchse_.Item(z.Spalte).Versatz, zeilenAchse_.Item(z.Zeile).Versatz,
                   spaltenAchse_.Summe(z.Spalte, z.Spalten), zeilenAchse_.Summe(z.Zeile, z.Zeilen));
    }
    return Groesse{width, height};
}

}  // namespace orvane::ui
