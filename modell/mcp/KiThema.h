#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A kind of work that some models do better, recognised from words of the order text.
struct KiThema {
    std::string Name{};
    // Signal words: one of up to three letters must equal a word, a longer one must begin it.
    Liste<std::string> Woerter{};
    std::string Staerke{};

    ORVANE_DATENSATZ(KiThema, Name, Woerter, Staerke)
};

}  // namespace orvane::modell
