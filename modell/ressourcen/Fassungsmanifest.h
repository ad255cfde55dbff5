#pragma once

// The manifest of a release: per platform the complete list of its files with digest and size.
// It arrives from the central service, so every path in it is checked before it names a file
// below a release folder.

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"
#include "modell/ressourcen/RidInhalt.h"

namespace orvane::modell {

struct Fassungsmanifest {
    std::string Produkt{};
    std::string Fassung{};
    // The oldest watchdog release that may run this release; only its form is checked.
    std::optional<std::string> MindestStarter{};
    Tabelle<RidInhalt> Rids{};

    ORVANE_DATENSATZ(Fassungsmanifest, Produkt, Fassung, MindestStarter, Rids)

    static constexpr std::size_t HoechsteDateien = 20000;

    // A validated manifest, or none with `fehler` set to the German reason.
    static std::optional<Fassungsmanifest> Lies(std::optional<std::string_view> text, std::string& fehler);
    // None when valid, else the first fault.
    static std::optional<std::string> Pruefe(const Fassungsmanifest& manifest);
    // Whether a relative release path is safe below a release folder.
    static bool PfadSicher(std::optional<std::string_view> pfad);

    // The file list of that platform, or null.
    Liste<ManifestDatei> DateienFuer(std::string_view rid) const;
    // Indented JSON with the platforms and each file list sorted by ordinal comparison.
    std::string ZuJson() const;
};

}  // namespace orvane::modell
