/*
 * Turns focus and tab stop off for the whole type, once, when the first instance is built.
 */
#include "ui/controls/UserControl.h"

namespace orvane::ui {

UserControl::UserControl() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&UserControl::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&UserControl::Klasse(), false);
        return true;
    }();
    (void)einmal;
}

}  // namespace orvane::ui
