#pragma once

// Whether the programs the central service asked about run on this computer; reported with every
// session report.

#include <optional>
#include <string>
#include <vector>

#include "modell/ressourcen/ProzessStand.h"

namespace orvane::helfer {

class Prozessblick {
public:
    // One entry per distinct valid name (`Prozesswarten::Name`, compared without regard to case),
    // in first-seen order. No list (none) is an ArgumentFehler.
    static std::vector<modell::ProzessStand> Stand(const std::optional<std::vector<std::string>>& namen);
};

}  // namespace orvane::helfer
