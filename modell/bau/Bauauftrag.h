#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/BauErgebnis.h"
#include "modell/bau/BauZustand.h"
#include "modell/bau/PruefAuswertung.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One build order as the central service answers it.
struct Bauauftrag {
    // Assigned by the central service; every service operation on the order uses it.
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string VonRechner{};
    std::string AnRechner{};
    // A build rule's name, or an order kind ("ki-…", "faehigkeit-…", "fremdbau-…", "reinigen", …).
    std::string Vorschrift{};
    // The git state to build; the executor refuses one that fails Bauvorschriften::GueltigerStand.
    std::string Stand{};
    // The order under which the service holds a git bundle carrying the commit of Stand.
    std::optional<std::int64_t> Buendel{};
    BauZustand Zustand{};
    plattform::DatumZeit Angelegt{};
    std::optional<plattform::DatumZeit> Begonnen{};
    std::optional<plattform::DatumZeit> Beendet{};
    std::optional<std::string> Protokoll{};
    std::optional<std::int32_t> ZeitlimitMinuten{};
    Liste<BauErgebnis> Ergebnisse{};
    std::optional<PruefAuswertung> Auswertung{};
    // The ordering chat's working folder (absolute) on the ordering computer.
    std::optional<std::string> Ordner{};
    std::optional<plattform::DatumZeit> ProtokollZuletzt{};

    ORVANE_DATENSATZ(Bauauftrag, Nr, Projekt, VonRechner, AnRechner, Vorschrift, Stand, Buendel, Zustand, Angelegt,
                     Begonnen, Beendet, Protokoll, ZeitlimitMinuten, Ergebnisse, Auswertung, Ordner, ProtokollZuletzt)
    ORVANE_BERECHNET(IstZuEnde())

    bool IstZuEnde() const {
        return Zustand == BauZustand::Fertig || Zustand == BauZustand::Fehlgeschlagen ||
               Zustand == BauZustand::Abgebrochen || Zustand == BauZustand::Zugestellt || Zustand == BauZustand::Rot;
    }
};

}  // namespace orvane::modell
