#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/AufnahmeStand.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/WerkzeugBefund.h"

namespace orvane::modell {

// One admission request as the MCP server lists it (GET api/aufnahmen).
struct Aufnahmezeile {
    std::string Id{};
    // The check code that the approver compares.
    std::string Code{};
    std::string Rechner{};
    std::string System{};
    std::optional<std::string> Person{};
    // Where the request came from, as the central service saw it.
    std::string Herkunft{};
    plattform::DatumZeit Gestellt{};
    AufnahmeStand Stand{};
    Liste<WerkzeugBefund> Werkzeuge{};
    Liste<KiAngebot> Kis{};
    // Who decided, and the granted rights as text.
    std::optional<std::string> Entschieden{};
    std::optional<std::string> Rechte{};
    // The invitation the request used; it may be its code, so it never prints.
    std::optional<std::string> Einladung{};

    ORVANE_DATENSATZ(Aufnahmezeile, Id, Code, Rechner, System, Person, Herkunft, Gestellt, Stand, Werkzeuge, Kis,
                     Entschieden, Rechte, Einladung)
    ORVANE_VERDECKT(Einladung)
};

}  // namespace orvane::modell
