#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The usage of a chat session for one task, model and effort.
struct Verbrauchsposten {
    std::string Aufgabe{};
    std::string Modell{};
    std::string Aufwand{};
    std::int64_t Eingabe = 0;
    std::int64_t CacheLesen = 0;
    std::int64_t CacheSchreiben = 0;
    std::int64_t Ausgabe = 0;
    // Number of model requests.
    std::int32_t Anfragen = 0;
    plattform::DatumZeit Erste{};
    plattform::DatumZeit Letzte{};

    ORVANE_DATENSATZ(Verbrauchsposten, Aufgabe, Modell, Aufwand, Eingabe, CacheLesen, CacheSchreiben, Ausgabe,
                     Anfragen, Erste, Letzte)
    ORVANE_BERECHNET(Tokens())

    std::int64_t Tokens() const { return Eingabe + CacheLesen + CacheSchreiben + Ausgabe; }
};

}  // namespace orvane::modell
