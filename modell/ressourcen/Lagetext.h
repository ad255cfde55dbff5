#pragma once

#include <string>

#include "plattform/Zeit.h"

namespace orvane::modell {

// Short texts of the situation reports.
class Lagetext {
public:
    // Whole minutes rounded up (a negative span counts as 0): "5 Min." below one hour,
    // "1 Std. 0 Min." from one hour on.
    static std::string Dauer(plattform::Dauer dauer);
};

}  // namespace orvane::modell
