#pragma once

// A grid of rows and columns of data; its look comes from the theme.

#include "ui/controls/Selector.h"

namespace orvane::ui {

class DataGrid : public Selector {
    ORVANE_UI_TYP(DataGrid, Selector)

public:
    DataGrid() = default;
};

}  // namespace orvane::ui
