#pragma once

// Removal of the installer's folders when admin mode is switched off. Empty parents named
// "Orvane", "Steuerhof" or "orvane-steuerhof" go too (at most two levels); nothing else above a
// removed folder is touched. The orders folder is writable by the user, so removal goes through
// folder handles and removes links instead of following them; as root, through the handles the
// check of the folder chain opened, and not at all where that check refuses.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installierer/Ordnerkette.h"

namespace orvane::installierer {

struct Abmeldung {
    std::vector<std::string> Zeilen{};
    // Everything asked for is gone.
    bool Gut = true;
};

class AdminAbmeldung {
public:
    // Where a folder to be removed really is, opened by Ordnerkette::Oeffne after the chain's
    // check; UngueltigeOperation where the check refuses.
    using Kette = std::function<Ordnerkette::Griffe(const std::filesystem::path&)>;

    // Without `kette` each folder is removed by its path (Windows); with it, only through the
    // handles it opens, and a folder whose chain it refuses stays with a line saying why.
    static Abmeldung Aufraeumen(const std::filesystem::path& programmOrdner, const std::filesystem::path& auftragsOrdner,
                                const std::filesystem::path& werkzeugOrdner,
                                const std::optional<std::filesystem::path>& eigenerPfad, bool programm, bool werkzeuge,
                                const Kette& kette = {});
    // `pfad` lies below `ordner` (ignoring letter case); the folder itself does not count.
    static bool Innerhalb(const std::filesystem::path& pfad, const std::filesystem::path& ordner);
    // The absolute, normalised path without a trailing separator.
    static std::string Voll(const std::filesystem::path& pfad);
    // Removes one folder with its content and returns whether it is gone.
    static bool Weg(const std::filesystem::path& ordner, std::vector<std::string>& zeilen);
    // The same through the opened folders that hold it, which alone are used, parents included.
    static bool Weg(const Ordnerkette::Griffe& griffe, std::vector<std::string>& zeilen);
};

}  // namespace orvane::installierer
