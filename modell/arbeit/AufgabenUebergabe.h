#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The state of the work that a chat leaves for whoever takes the task over.
struct AufgabenUebergabe {
    std::string Projekt{};
    std::string Kennung{};
    std::string Text{};
    // Short identifier of the handing chat, at most 8 characters.
    std::string Chat{};
    // Zero when a chat sends it; the service fills in the time of the hand-over.
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(AufgabenUebergabe, Projekt, Kennung, Text, Chat, Zeit)
};

}  // namespace orvane::modell
