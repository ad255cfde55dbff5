#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One contribution to an operator order. The first is the order itself; later ones are additions
// (without Bau) or reports of AI orders run for it (with Bau).
struct Auftragsbeitrag {
    std::int64_t Nr = 0;
    std::string Projekt{};
    // "A." and a number.
    std::string Kennung{};
    std::string Von{};
    std::string Text{};
    plattform::DatumZeit Zeit{};
    // The AI order whose report this is; null for a text written by a person.
    std::optional<std::int64_t> Bau{};

    ORVANE_DATENSATZ(Auftragsbeitrag, Nr, Projekt, Kennung, Von, Text, Zeit, Bau)
};

}  // namespace orvane::modell
