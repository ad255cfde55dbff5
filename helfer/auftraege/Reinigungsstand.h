#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

// The state of one clean-up order, kept in "<Nr>.json" in the clean-up state folder so that a
// restarted helper goes on where it stopped.
struct Reinigungsstand {
    std::int64_t Nr = 0;
    std::optional<std::string> Projekt{};
    // The order's input exactly as fetched.
    std::optional<std::string> Eingabe{};
    // Acceptance in UTC; the 24-hour limit counts from here, across restarts.
    plattform::DatumZeit Begonnen{};
    // Passes started so far.
    std::int32_t Versuche = 0;
    // One line per target: "" open, "✓ …" done, "✗ angehalten: …" refused, "… gesperrt: …" locked.
    modell::Liste<std::string> Zeilen{};
    // Indexes of worktree targets whose safety checks have passed.
    modell::Liste<std::int32_t> Geprueft{};
    // Target index in decimal → the branch found for a worktree target.
    modell::Tabelle<std::string> Zweige{};

    ORVANE_DATENSATZ(Reinigungsstand, Nr, Projekt, Eingabe, Begonnen, Versuche, Zeilen, Geprueft, Zweige)
};

}  // namespace orvane::helfer
