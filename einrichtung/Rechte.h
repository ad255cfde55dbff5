#pragma once

#include <string>

#include "modell/austausch/Recht.h"

namespace orvane::einrichtung {

// The words the invitation summary uses for a right: the model's words, "steuern" for a value
// without a member.
class Rechte {
public:
    static std::string Wort(modell::Recht recht);
};

}  // namespace orvane::einrichtung
