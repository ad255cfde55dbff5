#pragma once

// A card: content on a rounded surface; its look comes from the theme.

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class Karte : public ContentControl {
    ORVANE_UI_TYP(Karte, ContentControl)

public:
    Karte() = default;
};

}  // namespace orvane::ui
