#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A chat whose change rides along with the release being built, or waits for the next one.
struct VersionsTeil {
    std::string Chat{};
    std::string Commit{};
    plattform::DatumZeit Seit{};
    // As in VersionsAnmeldung.
    Liste<std::string> Enthaelt{};
    // The number it asked for.
    std::optional<std::string> Fassung{};
    // The number it saw on the main branch.
    std::optional<std::string> Stand{};
    std::optional<std::string> Aufgabe{};

    ORVANE_DATENSATZ(VersionsTeil, Chat, Commit, Seit, Enthaelt, Fassung, Stand, Aufgabe)
};

}  // namespace orvane::modell
