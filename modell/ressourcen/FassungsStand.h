#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/FassungsBericht.h"
#include "modell/ressourcen/FassungsPaket.h"
#include "modell/ressourcen/FassungsZiel.h"
#include "modell/ressourcen/Schlafzeile.h"

namespace orvane::modell {

// The whole rollout state as the central service returns it.
struct FassungsStand {
    Liste<FassungsZiel> Ziele{};
    Liste<FassungsPaket> Pakete{};
    // The latest report of each computer.
    Liste<FassungsBericht> Berichte{};
    // The release that the central service itself runs.
    std::optional<std::string> Dienst{};
    // The sleep state of the computers.
    Liste<Schlafzeile> Schlaf{};

    ORVANE_DATENSATZ(FassungsStand, Ziele, Pakete, Berichte, Dienst, Schlaf)
};

}  // namespace orvane::modell
