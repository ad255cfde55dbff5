#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Ich.h"

namespace orvane::einrichtung {

// How well the installation on this computer works, as the status page shows it. The default is
// the state of a computer that is not set up.
struct Zustand {
    bool Eingerichtet = false;
    std::optional<std::string> Adresse{};
    std::optional<std::string> Rechner{};
    // The service answered the key check, accepting the key or not.
    bool DienstErreichbar = false;
    bool SchluesselGueltig = false;
    bool HelferLaeuft = false;
    bool PluginEingetragen = false;
    modell::Tabelle<std::optional<std::string>> Repos{};
    modell::Liste<std::string> Bauen{};
    std::optional<modell::Ich> Ich{};
    bool AlleBauen = false;
    // The active release of "stand.json".
    std::optional<std::string> Fassung{};

    ORVANE_DATENSATZ(Zustand, Eingerichtet, Adresse, Rechner, DienstErreichbar, SchluesselGueltig, HelferLaeuft,
                     PluginEingetragen, Repos, Bauen, Ich, AlleBauen, Fassung)

    static Zustand Leer();
};

}  // namespace orvane::einrichtung
