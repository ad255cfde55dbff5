#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// A key's right on a project. There is no member 0.
ORVANE_AUFZAEHLUNG(Recht, Lesen = 1, Schreiben = 2, Steuern = 3)

// The words in which people write and read rights: "lesen", "schreiben", "steuern".
class Rechtswort {
public:
    // The word of a right; null for a value without a member.
    static std::optional<std::string> Von(Recht recht);
    // The right of a word (exact letter case); null for any other text.
    static std::optional<Recht> Aus(std::string_view wort);
};

}  // namespace orvane::modell
