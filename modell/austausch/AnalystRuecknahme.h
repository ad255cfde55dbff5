#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A request to take back one change of the journal (POST api/analyst/zuruecknehmen).
struct AnalystRuecknahme {
    std::int64_t Nr = 0;
    std::string Begruendung{};

    ORVANE_DATENSATZ(AnalystRuecknahme, Nr, Begruendung)

    // The entry number as an agent writes it: leading "#" removed, then a 64-bit integer with
    // white space around and an optional sign. Null when it does not read as a number.
    static std::optional<std::int64_t> LiesNr(std::string_view text);
    // The request from the agent's texts. A number that does not read is refused with an
    // ArgumentFehler instead of taking back entry 0.
    static AnalystRuecknahme Aus(std::string_view nr, std::string begruendung);
};

}  // namespace orvane::modell
