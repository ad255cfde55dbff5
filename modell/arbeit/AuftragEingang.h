#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/AuftragsbildEingang.h"

namespace orvane::modell {

// The input of a new operator order.
struct AuftragEingang {
    std::string Projekt{};
    std::string Bereich{};
    std::string Titel{};
    std::string Beschreibung{};
    // The computer meant for the work.
    std::optional<std::string> Rechner{};
    // Who is meant to do the work.
    std::optional<std::string> Wer{};
    // Put the order into the ticket pool.
    bool Pool = false;
    std::optional<std::string> Fertig{};
    bool Vorrang = false;
    Liste<AuftragsbildEingang> Bilder{};

    ORVANE_DATENSATZ(AuftragEingang, Projekt, Bereich, Titel, Beschreibung, Rechner, Wer, Pool, Fertig, Vorrang,
                     Bilder)
};

}  // namespace orvane::modell
