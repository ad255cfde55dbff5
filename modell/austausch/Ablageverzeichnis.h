#pragma once

#include <cstdint>

#include "modell/Datensatz.h"
#include "modell/austausch/Ablageeintrag.h"
#include "modell/austausch/Weitergabe.h"

namespace orvane::modell {

// A listing of a store. Part of the JSON form only; no program exchanges it.
struct Ablageverzeichnis {
    Liste<Ablageeintrag> Eintraege{};
    Liste<Weitergabe> Weitergaben{};
    std::int64_t Nr = 0;

    ORVANE_DATENSATZ(Ablageverzeichnis, Eintraege, Weitergaben, Nr)
};

}  // namespace orvane::modell
