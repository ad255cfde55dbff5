#pragma once

#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// A problem the font library met and skipped: the folder, file or source, and what happened.
struct SchriftMeldung {
    std::string Quelle;
    std::string Text;
    ORVANE_DATENSATZ(SchriftMeldung, Quelle, Text)
};

}  // namespace orvane::ui
