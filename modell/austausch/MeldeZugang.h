#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The access that the reporter program receives for a redeemed invitation.
struct MeldeZugang {
    // The new reporter key in clear: a secret.
    std::string Schluessel{};
    std::string Name{};
    // A key of the central service handed over with the access.
    std::string DienstSchluessel{};
    bool Melden = true;
    // A plain flag; the limits stay with the service's build permission.
    bool Bauen = false;

    ORVANE_DATENSATZ(MeldeZugang, Schluessel, Name, DienstSchluessel, Melden, Bauen)
    ORVANE_VERDECKT(Schluessel, DienstSchluessel)
};

}  // namespace orvane::modell
