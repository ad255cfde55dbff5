#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A partial change of one milestone: Projekt, Bereich and Etappe name it, every other member
// that is null leaves the stored value as it is.
struct MeilensteinAenderung {
    std::string Projekt{};
    std::string Bereich{};
    std::string Etappe{};
    Liste<std::string> Nach{};
    std::optional<std::string> Gruppe{};
    std::optional<std::string> Kurz{};
    std::optional<std::string> Probe{};
    std::optional<bool> ProbeErledigt{};

    ORVANE_DATENSATZ(MeilensteinAenderung, Projekt, Bereich, Etappe, Nach, Gruppe, Kurz, Probe, ProbeErledigt)
};

}  // namespace orvane::modell
