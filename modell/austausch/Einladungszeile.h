#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/EinladungStand.h"

namespace orvane::modell {

// One invitation in a listing. Part of the JSON form only.
struct Einladungszeile {
    std::string Id{};
    std::string Person{};
    std::optional<std::string> Rechner{};
    // The rights as one text.
    std::string Rechte{};
    plattform::DatumZeit Erstellt{};
    plattform::DatumZeit Ablauf{};
    std::int32_t Erlaubt = 0;
    std::int32_t Eingeloest = 0;
    EinladungStand Stand{};
    std::string ErstelltVon{};

    ORVANE_DATENSATZ(Einladungszeile, Id, Person, Rechner, Rechte, Erstellt, Ablauf, Erlaubt, Eingeloest, Stand,
                     ErstelltVon)
};

}  // namespace orvane::modell
