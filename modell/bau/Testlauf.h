#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One remembered test run of a commit, so that later chats see which target was last green or
// red on which commit and computer.
struct Testlauf {
    std::string Projekt{};
    // Full id of the commit at the head of the chat's working folder.
    std::string Commit{};
    // The test target as the agent names it, trimmed: a test project path, optionally a filter.
    std::string Ziel{};
    bool Gruen = false;
    std::int32_t Bestanden = 0;
    std::int32_t Fehler = 0;
    std::string Rechner{};
    // When the run was remembered, in UTC.
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(Testlauf, Projekt, Commit, Ziel, Gruen, Bestanden, Fehler, Rechner, Zeit)
};

}  // namespace orvane::modell
