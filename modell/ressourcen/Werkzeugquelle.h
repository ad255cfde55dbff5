#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One place at which the newest version of an offered tool is read, for one platform or for all.
// The central service evaluates sources; the programs only carry them.
struct Werkzeugquelle {
    // "alle" or one of Geraetepflege::Plattformen.
    std::string Plattform{};
    // One of Geraetepflege::Erkennungen: "npm", "pypi", "github", "json", "text".
    std::string Erkennung{};
    // HTTPS address fetched to learn the newest version.
    std::string Adresse{};
    // What to look for in the fetched document; its meaning depends on the detection kind.
    std::optional<std::string> Muster{};
    // Download address or template ("{fassung}"), or "json:" and a path into the document.
    std::optional<std::string> Download{};
    // Checksum address or template ("{fassung}", "{download}"), or "json:" and a path.
    std::optional<std::string> Pruefsumme{};

    ORVANE_DATENSATZ(Werkzeugquelle, Plattform, Erkennung, Adresse, Muster, Download, Pruefsumme)
};

}  // namespace orvane::modell
