#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::einrichtung {

// What a finished outside program left: its exit code (-1 when it could not be started) and its
// standard output immediately followed by its standard error, trimmed. After a failed start the
// text is the program, ": " and the system's message.
struct ProzessErgebnis {
    std::int32_t Code = 0;
    std::string Ausgabe{};

    ORVANE_DATENSATZ(ProzessErgebnis, Code, Ausgabe)
};

}  // namespace orvane::einrichtung
