#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One message to a computer in a listing. Part of the JSON form only.
struct PcNachrichtzeile {
    std::int64_t Nr = 0;
    std::string SchluesselId{};
    plattform::DatumZeit Gesendet{};
    std::string Vorschau{};
    std::optional<std::string> DateiName{};
    std::int64_t DateiBytes = 0;
    std::optional<plattform::DatumZeit> Abgeholt{};

    ORVANE_DATENSATZ(PcNachrichtzeile, Nr, SchluesselId, Gesendet, Vorschau, DateiName, DateiBytes, Abgeholt)
};

}  // namespace orvane::modell
