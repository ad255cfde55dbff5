#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// An image stored with an operator order; downloaded one by one by its number.
struct Auftragsbild {
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string Kennung{};
    // File name under which it was uploaded.
    std::string Name{};
    // Media type such as "image/png".
    std::string Typ{};
    std::int64_t Groesse = 0;
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(Auftragsbild, Nr, Projekt, Kennung, Name, Typ, Groesse, Zeit)
};

}  // namespace orvane::modell
