#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/TicketAntwort.h"
#include "modell/arbeit/TicketPhase.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A ticket in the central service's pool, with its phase, runs, failures, dates and answers.
struct Ticket {
    std::string Projekt{};
    std::string Kennung{};
    std::string Art{};
    std::string Aufwand{};
    std::string Beschreibung{};
    Liste<std::string> Dateien{};
    std::optional<std::string> Bezug{};
    bool Vorrang = false;
    TicketPhase Phase{};
    std::optional<std::string> Vermerk{};
    Liste<TicketAntwort> Antworten{};
    // The ticket's current run.
    std::optional<std::int64_t> Lauf{};
    std::int32_t Ausfaelle = 0;
    // The work run that a review ticket reviews.
    std::optional<std::int64_t> Arbeitslauf{};
    std::optional<std::string> Commit{};
    std::optional<plattform::DatumZeit> Gestellt{};
    std::optional<plattform::DatumZeit> Erledigt{};
    // The review's verdict.
    std::optional<std::string> Urteil{};

    ORVANE_DATENSATZ(Ticket, Projekt, Kennung, Art, Aufwand, Beschreibung, Dateien, Bezug, Vorrang, Phase, Vermerk,
                     Antworten, Lauf, Ausfaelle, Arbeitslauf, Commit, Gestellt, Erledigt, Urteil)
};

}  // namespace orvane::modell
