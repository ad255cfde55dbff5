#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    // FassungsStandTexte.cpp: the short sleep text of one computer (name in any letter case),
    // and the hint that the central service runs an older release than some computer.
    static std::optional<std::string> SchlafText(const FassungsStand& stand, std::string_view rechner,
                                                 plattform::DatumZeit jetzt);
    static std::optional<std::string> DienstHinweis(const FassungsStand& stand);
};

}  // namespace orvane::modell
