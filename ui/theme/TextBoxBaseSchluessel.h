#pragma once

// The three brush keys of the text boxes that the theme fills: selection background, selected
// text and caret. The text controls read these very objects.

#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class TextBoxBaseSchluessel {
public:
    static const Pinselschluessel& Auswahl();
    static const Pinselschluessel& AuswahlText();
    static const Pinselschluessel& Caret();
};

}  // namespace orvane::ui
