#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Dringlichkeitsstufe.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The urgency of one task, wish or ticket.
struct Dringlichkeit {
    std::string Projekt{};
    std::string Kennung{};
    Dringlichkeitsstufe Stufe{};
    // Who set the level.
    std::string Von{};
    plattform::DatumZeit Zeit{};
    // The product whose release is to carry the work.
    std::optional<std::string> Produkt{};
    std::optional<plattform::DatumZeit> FertigUm{};
    // The release number that carries the work.
    std::optional<std::string> Fassung{};
    // The last reminder about the missing release.
    std::optional<plattform::DatumZeit> Erinnert{};
    // The running release build that takes the work up, while there is one.
    std::optional<std::string> ImBau{};

    ORVANE_DATENSATZ(Dringlichkeit, Projekt, Kennung, Stufe, Von, Zeit, Produkt, FertigUm, Fassung, Erinnert, ImBau)
    ORVANE_BERECHNET(WartetAufFassung())
    ORVANE_NICHT_IN_JSON(WartetAufFassung)

    // Urgent work that is finished but in no release yet.
    bool WartetAufFassung() const { return Stufe == Dringlichkeitsstufe::Dringend && FertigUm && !Fassung; }
};

}  // namespace orvane::modell
