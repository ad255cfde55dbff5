#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The remote branches that one computer's repositories know, per project.
struct ZweigMeldung {
    std::string Rechner{};
    // Project -> branch names of its origin (at most 2,000, without "HEAD" and invalid states).
    Tabelle<Liste<std::string>> Zweige{};

    ORVANE_DATENSATZ(ZweigMeldung, Rechner, Zweige)
};

}  // namespace orvane::modell
