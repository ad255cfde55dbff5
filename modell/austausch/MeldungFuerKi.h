#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/MeldeAnhang.h"
#include "modell/austausch/MeldungStand.h"

namespace orvane::modell {

// An approved report as the AI agent sees it: no reporter name, no key and no report text.
struct MeldungFuerKi {
    std::int64_t Nr = 0;
    std::string Aufgabe{};
    std::string Produkt{};
    std::string Fassung{};
    std::string Rechner{};
    MeldungStand Stand{};
    // In the order of their numbers; attachment n is fetched by its position.
    Liste<MeldeAnhang> Anhaenge{};
    std::optional<std::string> Antwort{};
    std::optional<std::string> AntwortEntwurf{};
    bool AutoFreigabe = false;

    ORVANE_DATENSATZ(MeldungFuerKi, Nr, Aufgabe, Produkt, Fassung, Rechner, Stand, Anhaenge, Antwort, AntwortEntwurf,
                     AutoFreigabe)
};

}  // namespace orvane::modell
