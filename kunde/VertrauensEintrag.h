#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::kunde {

// One pinned computer of the trust list: the fingerprint of its keys when they were first seen,
// and whether the operator has confirmed it.
struct VertrauensEintrag {
    std::string Fingerabdruck{};
    bool Bestaetigt = false;

    ORVANE_DATENSATZ(VertrauensEintrag, Fingerabdruck, Bestaetigt)
    ORVANE_JSON_FORM(Einstellungen)
};

}  // namespace orvane::kunde
