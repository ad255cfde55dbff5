#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The operator's approval or block of one AI agent on one computer.
struct KiFreigabe {
    std::string Rechner{};
    // Agent or model key as in KiAngebot::Name.
    std::string Ki{};
    bool Erlaubt = false;

    ORVANE_DATENSATZ(KiFreigabe, Rechner, Ki, Erlaubt)

    // Whether the agent may be used on the computer: the first entry naming exactly this pair
    // decides; without one the use is allowed.
    static bool IstErlaubt(const std::vector<KiFreigabe>& freigaben, std::string_view rechner, std::string_view ki);
};

}  // namespace orvane::modell
