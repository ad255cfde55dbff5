#pragma once

// Grids as the card and hint looks lay them out: rows and columns of given lengths, and children
// placed into a row or column. Inside the looks' sources only.

#include <initializer_list>
#include <memory>

#include "ui/elemente/DefinitionBase.h"
#include "ui/elemente/Grid.h"

namespace orvane::ui::fluentraster {

inline std::shared_ptr<Grid> Raster(std::initializer_list<GridLength> zeilen, std::initializer_list<GridLength> spalten = {}) {
    auto g = std::make_shared<Grid>();
    for (const auto& z : zeilen) {
        g->RowDefinitions().Add(std::make_shared<RowDefinition>());
        g->RowDefinitions().Item(g->RowDefinitions().Count() - 1).Setze(z);
    }
    for (const auto& s : spalten) {
        g->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
        g->ColumnDefinitions().Item(g->ColumnDefinitions().Count() - 1).Setze(s);
    }
    return g;
}

template <class E>
std::shared_ptr<E> InZeile(std::shared_ptr<E> e, int zeile) {
    Grid::Setze(e.get(), Grid::RowProperty(), zeile);
    return e;
}

template <class E>
std::shared_ptr<E> InSpalte(std::shared_ptr<E> e, int spalte) {
    Grid::Setze(e.get(), Grid::ColumnProperty(), spalte);
    return e;
}

}  // namespace orvane::ui::fluentraster
