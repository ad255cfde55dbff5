#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One red test of a test run.
struct RoterTest {
    // "?" when the result names none.
    std::string Name{};
    // At most the first three lines of the failure message.
    std::string Meldung{};

    ORVANE_DATENSATZ(RoterTest, Name, Meldung)
};

}  // namespace orvane::modell
