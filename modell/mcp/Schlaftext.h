#pragma once

#include <optional>
#include <string>

#include "modell/ressourcen/Schlafzeile.h"

namespace orvane::modell {

// The short sleep state of a computer: while asleep, and for 15 minutes after waking.
class Schlaftext {
public:
    static std::optional<std::string> Kurz(const std::optional<Schlafzeile>& zeile, plattform::DatumZeit jetzt);
};

}  // namespace orvane::modell
