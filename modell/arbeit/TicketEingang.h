#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The input of a new ticket, as the ticket tool sends it to the central service.
struct TicketEingang {
    std::string Projekt{};
    // The folder whose roadmap the ticket belongs to.
    std::string Bereich{};
    std::string Etappe{};
    std::string Titel{};
    // "zerlegen", "arbeit", "review", "analyse", "security", "security-fix" or a project's own kind.
    std::string Art{};
    // "niedrig", "mittel" or "hoch"; null leaves it to the default of the kind.
    std::optional<std::string> Aufwand{};
    // Goal, approach and acceptance.
    std::string Beschreibung{};
    Liste<std::string> Dateien{};
    Liste<std::string> Braucht{};
    // How one recognises that the work is done, for instance a test filter.
    std::optional<std::string> Fertig{};
    // For a review the work ticket, for a work ticket the decomposition ticket.
    std::optional<std::string> Bezug{};
    // The ticket tool always sends false; urgency is set on its own.
    bool Vorrang = false;
    // Null or empty lets the service number the ticket; an existing task's identifier turns that
    // task into a ticket.
    std::optional<std::string> Kennung{};

    ORVANE_DATENSATZ(TicketEingang, Projekt, Bereich, Etappe, Titel, Art, Aufwand, Beschreibung, Dateien, Braucht,
                     Fertig, Bezug, Vorrang, Kennung)
};

}  // namespace orvane::modell
