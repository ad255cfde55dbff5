#pragma once

// The fixed input files of the tests, below tests/daten/.

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::attrappen {

// The whole file at `relativ` below the test data folder; a missing file fails the test loudly.
inline std::string Testdatei(std::string_view relativ) {
    return TempOrdner::Lies(std::filesystem::path(orvane::orte::Testdaten) / relativ);
}

}  // namespace orvane::attrappen
