#pragma once

#include "modell/Datensatz.h"
#include "modell/ressourcen/ManifestDatei.h"

namespace orvane::modell {

// The complete file list of a release for one platform.
struct RidInhalt {
    Liste<ManifestDatei> Dateien{};

    ORVANE_DATENSATZ(RidInhalt, Dateien)
};

}  // namespace orvane::modell
