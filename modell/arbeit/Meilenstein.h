#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One milestone (stage) of a roadmap area as the central service keeps it: its place in the
// overview diagram and its row in the progress table.
struct Meilenstein {
    // Owner and repository joined by "/".
    std::string Projekt{};
    std::string Bereich{};
    // The stage identifier within the area, such as "L5", "27", "6s" or "M30".
    std::string Etappe{};
    // Stages joined to this one by a plain arrow in the diagram.
    Liste<std::string> Nach{};
    std::optional<std::string> Gruppe{};
    // The short label on the service's board, for example "L5 Koreanisch und CJK".
    std::optional<std::string> Kurz{};
    std::optional<std::string> Probe{};
    bool ProbeErledigt = false;
    std::string Quelle{};
    plattform::DatumZeit Geaendert{};
    std::int32_t Nr = 0;
    std::optional<std::string> Untertitel{};
    std::optional<std::string> Zustand{};
    std::optional<std::int32_t> Fertig{};
    std::optional<std::int32_t> Gesamt{};
    // Further stages that this milestone takes in.
    Liste<std::string> Etappen{};
    // Stages joined to this one by a dashed arrow.
    Liste<std::string> NachGestrichelt{};
    bool ImDiagramm = true;
    bool InTabelle = true;

    ORVANE_DATENSATZ(Meilenstein, Projekt, Bereich, Etappe, Nach, Gruppe, Kurz, Probe, ProbeErledigt, Quelle,
                     Geaendert, Nr, Untertitel, Zustand, Fertig, Gesamt, Etappen, NachGestrichelt, ImDiagramm,
                     InTabelle)
};

}  // namespace orvane::modell
