#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/VersionsBau.h"
#include "modell/arbeit/VersionsTeil.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The release state of one product as the version management keeps it.
struct Versionsstand {
    std::string Produkt{};
    // The last release: number, commit, building chat and time.
    std::optional<std::string> Letzte{};
    std::optional<std::string> LetzterCommit{};
    std::optional<std::string> LetzterChat{};
    std::optional<plattform::DatumZeit> LetzteZeit{};
    // The highest number given out so far.
    std::optional<std::string> Vergeben{};
    // The release being built.
    std::optional<VersionsBau> Bau{};
    Liste<VersionsTeil> Mitfahrer{};
    Liste<VersionsTeil> Wartend{};
    // The chats that rode along with the last release.
    Liste<std::string> LetzteMitfahrer{};

    ORVANE_DATENSATZ(Versionsstand, Produkt, Letzte, LetzterCommit, LetzterChat, LetzteZeit, Vergeben, Bau, Mitfahrer,
                     Wartend, LetzteMitfahrer)
};

}  // namespace orvane::modell
