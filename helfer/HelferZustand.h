#pragma once

// The answer of the local interface's state route: what the watchdog and the setup program learn
// of the running helper without asking the central service.

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::helfer {

struct HelferZustand {
    // Agent events still waiting in the event buffer.
    std::int32_t Offen = 0;
    std::string Rechner{};
    // Chat commands running now.
    std::int32_t Laufend = 0;
    // The last reachability probe of the central service; false until the first one finished.
    bool DienstErreicht = false;
    // A build order or a chat slot runs.
    bool Baut = false;

    ORVANE_DATENSATZ(HelferZustand, Offen, Rechner, Laufend, DienstErreicht, Baut)
};

}  // namespace orvane::helfer
