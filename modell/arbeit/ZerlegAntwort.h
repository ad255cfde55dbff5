#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The central service's answer to a ZerlegErgebnis: the tickets it created.
struct ZerlegAntwort {
    Liste<std::string> Kennungen{};

    ORVANE_DATENSATZ(ZerlegAntwort, Kennungen)
};

}  // namespace orvane::modell
