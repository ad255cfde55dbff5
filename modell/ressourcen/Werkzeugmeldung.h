#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Ausstattung.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/PruefErgebnis.h"
#include "modell/ressourcen/WerkzeugStand.h"

namespace orvane::modell {

// The tool report of one computer, sent to the central service with PUT api/werkzeuge/<name>.
struct Werkzeugmeldung {
    std::string Rechner{};
    // Tool-care mode from the settings, for example "benutzer" or "admin".
    std::optional<std::string> Modus{};
    // Tool care may align the tools by itself.
    bool Automatisch = false;
    Liste<WerkzeugStand> Werkzeuge{};
    Liste<PruefErgebnis> Pruefungen{};
    Liste<KiAngebot> Kis{};
    std::optional<modell::Ausstattung> Ausstattung{};
    // Null without admin mode at hand; in mode "admin" whether the admin check passed, otherwise
    // whether the admin installer and its order folder are in place.
    std::optional<bool> AdminBereit{};
    // System and processor, for example "win-arm64".
    std::optional<std::string> Plattform{};
    std::optional<std::string> AdminFehler{};
    // Only in mode "admin".
    std::optional<std::string> AdminInstallierer{};

    ORVANE_DATENSATZ(Werkzeugmeldung, Rechner, Modus, Automatisch, Werkzeuge, Pruefungen, Kis, Ausstattung,
                     AdminBereit, Plattform, AdminFehler, AdminInstallierer)
};

}  // namespace orvane::modell
