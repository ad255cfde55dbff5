#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

// A chat of the desktop app's local agent mode, as its session file describes it.
struct CoworkSitzung {
    // Without a leading "local_".
    std::string Kennung{};
    // Empty when none.
    std::string Titel{};
    // Last activity.
    plattform::DatumZeit Letzte{};
    bool Archiviert = false;

    ORVANE_DATENSATZ(CoworkSitzung, Kennung, Titel, Letzte, Archiviert)
};

}  // namespace orvane::helfer
