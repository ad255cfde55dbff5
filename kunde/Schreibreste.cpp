/*
 * Restores user files left by interrupted writes first, then removes leftover neighbours from the
 * settings folder and the listed agent folders under the home folder, adding up how many went.
 */
#include "kunde/Schreibreste.h"

#include "kunde/HelferEinstellungen.h"
#include "plattform/Datei.h"

namespace orvane::kunde {

Schreibreste::Bericht Schreibreste::Wegraeumen(const std::filesystem::path& heim) {
    Bericht bericht;
    bericht.Wiederhergestellt = plattform::Datei::StelleAbgebrocheneWiederHer();
    for (const auto& ordner : {HelferEinstellungen::Ordner(), heim / ".codex", heim / ".gemini",
                               heim / ".gemini" / "config", heim / ".gemini" / "antigravity"})
        bericht.Weggeraeumt += plattform::Datei::EntferneReste(ordner);
    return bericht;
}

}  // namespace orvane::kunde
