#pragma once

#include "modell/Datensatz.h"
#include "modell/arbeit/Anstoss.h"
#include "modell/arbeit/AnstossEinstellung.h"
#include "modell/arbeit/Anstossvormerkung.h"

namespace orvane::modell {

// The release-trigger bookkeeping of a project: settings, noted and started releases.
struct Anstossstand {
    Liste<AnstossEinstellung> Einstellungen{};
    Liste<Anstossvormerkung> Vorgemerkt{};
    Liste<Anstoss> Angestossen{};

    ORVANE_DATENSATZ(Anstossstand, Einstellungen, Vorgemerkt, Angestossen)
};

}  // namespace orvane::modell
