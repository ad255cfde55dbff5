#pragma once

// The setup program's one way to run outside programs. Every argument reaches the program as one
// argument of its own; no shell is involved.

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "einrichtung/ProzessErgebnis.h"

namespace orvane::einrichtung {

class IProzesse {
public:
    virtual ~IProzesse() = default;

    // Runs `programm` (a path or a bare name) to its end. A program that cannot be started gives
    // code -1; a cancellation ends the program with everything it started and raises
    // AbbruchFehler.
    virtual ProzessErgebnis LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                       std::stop_token abbruch) = 0;
    // Starts `programm` detached, so that it outlives the setup program, and returns at once.
    // Start errors raise EinAusgabeFehler.
    virtual void StarteGeloest(const std::string& programm, const std::vector<std::string>& argumente) = 0;
    // The first file along PATH that is the named program, or null.
    virtual std::optional<std::string> Finde(std::string_view name) = 0;
};

}  // namespace orvane::einrichtung
