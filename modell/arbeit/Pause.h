#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A running pause: other chats hold back until Bis or until its owner lifts it.
struct Pause {
    // The number by which it is lifted.
    std::int64_t Nr = 0;
    std::string Projekt{};
    // "alle", "chat:" + short identifier, "rechner:" + computer or "bereich:" + area; the chat
    // that pauses is never affected itself.
    std::string Ziel{};
    std::string Grund{};
    std::string Von{};
    // Session of the pausing chat; its owner may lift the pause.
    std::optional<std::string> VonSitzung{};
    plattform::DatumZeit Seit{};
    plattform::DatumZeit Bis{};
    // The paused computers start no new build, test or AI orders.
    bool Auftraege = true;
    // The release number the pause refers to, as the central service sets it.
    std::optional<std::string> Fassung{};

    ORVANE_DATENSATZ(Pause, Nr, Projekt, Ziel, Grund, Von, VonSitzung, Seit, Bis, Auftraege, Fassung)
};

}  // namespace orvane::modell
