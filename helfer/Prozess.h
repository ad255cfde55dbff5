#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

// One entry of a process snapshot (`Prozessbaum`). Not the runner `plattform::Prozess`.
struct Prozess {
    std::int32_t Pid = 0;
    std::int32_t Eltern = 0;
    // Program name without folder, leading "-" and ".exe".
    std::string Name{};
    // How long it has been running; zero for processes that are neither "claude" nor a shell,
    // whose start time is never looked up.
    plattform::Dauer Alter{};

    ORVANE_DATENSATZ(Prozess, Pid, Eltern, Name, Alter)
};

}  // namespace orvane::helfer
