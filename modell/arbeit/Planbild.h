#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Plankante.h"
#include "modell/arbeit/Planknoten.h"
#include "modell/arbeit/Planzeile.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The plan view of an area, drawn by the central service.
struct Planbild {
    std::string Bereich{};
    // When the view was made.
    plattform::DatumZeit Stand{};
    // The stage identifiers in their order.
    Liste<std::string> Reihenfolge{};
    Liste<Planknoten> Knoten{};
    Liste<Plankante> Kanten{};
    Liste<Planzeile> Zeilen{};
    // What the view is missing; the system always builds it, empty when nothing is missing.
    Liste<std::string> Fehlend{};
    std::optional<std::string> Abgleich{};
    bool Aktiv = true;
    // Stages without a label yet.
    Liste<std::string> OhneTitel{};

    ORVANE_DATENSATZ(Planbild, Bereich, Stand, Reihenfolge, Knoten, Kanten, Zeilen, Fehlend, Abgleich, Aktiv,
                     OhneTitel)
    ORVANE_BERECHNET(Vollstaendig())

    // A view read with a null Fehlend counts as complete; no program asks that of a view it read.
    bool Vollstaendig() const { return !Fehlend || Fehlend->empty(); }
};

}  // namespace orvane::modell
