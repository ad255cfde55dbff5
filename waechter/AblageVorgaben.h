#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "waechter/IQuelle.h"

namespace orvane::waechter {

// The settings of one release store.
struct AblageVorgaben {
    std::filesystem::path Ort{};
    // Decides the file-name extension of programs ("win-..." gives ".exe").
    std::optional<std::string> Rid{};
    // Without extension; a release counts as installed when its folder holds it.
    std::string Hauptprogramm{};
    Paketpruefung Pruefung{};
    // Programs a release must contain; none: the main program alone.
    std::optional<std::vector<std::string>> Pflicht{};
    // Programs taken from a package when its folder is not taken whole; none: the main program.
    std::optional<std::vector<std::string>> Programme{};
    bool GanzerOrdner = true;
    // Programs of which activation keeps a fixed copy in the root folder.
    std::vector<std::string> FesteOrte{};
    // The watchdog itself: never copied by activation, probed by the supervision.
    std::optional<std::string> Starter{};
    std::int32_t Hoechstens = 3;
};

}  // namespace orvane::waechter
