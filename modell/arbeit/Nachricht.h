#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A short message between chats, computers and the helper.
struct Nachricht {
    // Numbers grow with every message, so a reader asks for those after the last it has seen.
    std::int64_t Nr = 0;
    std::string Projekt{};
    // The sender as the sending program names itself; a chat sends its short identifier.
    std::string Von{};
    // "alle", "chat:" + 8-character short identifier, "rechner:" + computer, "bereich:" + area.
    std::string An{};
    std::string Text{};
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(Nachricht, Nr, Projekt, Von, An, Text, Zeit)
};

}  // namespace orvane::modell
