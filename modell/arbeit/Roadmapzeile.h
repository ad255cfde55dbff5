#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Abzeichenart.h"
#include "modell/arbeit/AufgabenStand.h"
#include "modell/bau/ZweigreviewStand.h"

namespace orvane::modell {

// One task line of a card of the roadmap view.
struct Roadmapzeile {
    std::string Kennung{};
    std::string Titel{};
    AufgabenStand Stand{};
    // The text of the line's badge.
    std::string Abzeichen{};
    Abzeichenart Art{};
    std::optional<std::string> Fuss{};
    // The task is claimed.
    bool Belegt = false;
    // The ticket that belongs to the task.
    std::optional<std::string> Ticket{};
    std::optional<std::string> Beschreibung{};
    bool Loeschbar = false;
    // The state of the task's branch review.
    std::optional<ZweigreviewStand> Review{};
    bool ReviewAus = false;

    ORVANE_DATENSATZ(Roadmapzeile, Kennung, Titel, Stand, Abzeichen, Art, Fuss, Belegt, Ticket, Beschreibung,
                     Loeschbar, Review, ReviewAus)
};

}  // namespace orvane::modell
