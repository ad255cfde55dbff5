#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The data of the instruction page that an invited reporter opens.
struct MeldeAnleitungsseite {
    std::string Titel{};
    std::optional<plattform::DatumZeit> Ablauf{};
    std::string Windows{};
    std::string Macos{};
    std::string Linux{};

    ORVANE_DATENSATZ(MeldeAnleitungsseite, Titel, Ablauf, Windows, Macos, Linux)
};

}  // namespace orvane::modell
