#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::helfer {

// What activating one tool version changed: on Windows the folder put in front of the user PATH,
// elsewhere the symbolic links created. One value per tool in "aktiv.json".
struct AktivEintrag {
    std::string Fassung{};
    std::optional<std::string> Ordner{};
    modell::Liste<std::string> Verweise{};
    ORVANE_DATENSATZ(AktivEintrag, Fassung, Ordner, Verweise)
};

}  // namespace orvane::helfer
