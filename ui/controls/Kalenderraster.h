#pragma once

// The 4 × 3 grid of a calendar's month or year buttons; automation sees it as a table.

#include "ui/elemente/UniformGrid.h"

namespace orvane::ui {

class Calendar;

class Kalenderraster : public UniformGrid {
    ORVANE_UI_TYP(Kalenderraster, UniformGrid)

public:
    Kalenderraster();

    void Binde(Calendar* kalender) { kalender_ = kalender; }
    Calendar* Kalender() const { return kalender_; }

private:
    Calendar* kalender_ = nullptr;
};

}  // namespace orvane::ui
