/*
 * Derives the installed versions from the folder names on each call and keeps no record beside
 * them, so deleting a version's folder is all it takes to unlist it. The report texts are put
 * together from their arguments alone and never look at the disk.
 */
#include "helfer/werkzeugwege/Fassungsordner.h"

#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

#include <algorithm>

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

std::vector<std::string> Fassungsordner::Namen(const fs::path& wurzel) {
    std::vector<std::string> namen;
    std::error_code fehler;
    if (!fs::is_directory(wurzel, fehler)) return namen;
    for (const auto& eintrag : fs::directory_iterator(wurzel, fehler)) {
        // Links are followed, so a link to a folder counts too. An entry whose status cannot be
        // read is skipped instead of ending the listing.
        if (!eintrag.is_directory(fehler)) continue;
        const std::string name = eintrag.path().filename().string();
        if (modell::Werkzeugpflege::GueltigeFassung(name) && name != "neueste" &&
            name.find(".teil") == std::string::npos)
            namen.push_back(name);
    }
    // Sorted by characters, not by version value: "10.0.0" comes before "9.0.0".
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::string Fassungsordner::Entferne(const fs::path& wurzel, std::string_view name, std::string_view fassung) {
    const fs::path ordner = Werkzeugarchiv::Unterordner(wurzel, fassung);
    std::error_code fehler;
    // Stops before anything is deleted; a folder whose status cannot be read is refused the same
    // way.
    if (!fs::is_directory(ordner, fehler)) throw plattform::UngueltigeOperation(NichtVomSteuerhof(name, fassung));
    // This overload throws on failure, so the report of a removal is returned only after the whole
    // tree is gone.
    fs::remove_all(ordner);
    return std::string(name) + " " + std::string(fassung) + " entfernt (" + ordner.string() + ").";
}

std::string Fassungsordner::NichtVomSteuerhof(std::string_view name, std::string_view fassung) {
    return std::string(name) + " " + std::string(fassung) + " ist nicht vom Steuerhof installiert – nichts entfernt.";
}

std::string Fassungsordner::SchonInstalliert(std::string_view name, std::string_view fassung, const fs::path& ordner) {
    return std::string(name) + " " + std::string(fassung) + " ist schon installiert (" + ordner.string() + ").";
}

std::string Fassungsordner::Installiert(std::string_view name, std::string_view fassung, const fs::path& ordner,
                                        const fs::path& programm) {
    return std::string(name) + " " + std::string(fassung) + " installiert nach " + ordner.string() + " (Aufruf: " +
           programm.string() + ").";
}

}  // namespace orvane::werkzeugwege
