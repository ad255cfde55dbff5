#pragma once

// Loads the packages of a foreign build's mirror through a cache in the settings folder.
//
// Cache: one file per package directly in the cache folder, named `Schluessel`; its last-write
// time is its last use, and files unused for 30 days go at the next load. A download streams into
// "<cache file>.<32 hex digits>.teil" while it is hashed, and only a complete file with the
// expected digest is moved over the cache file; a partial file never survives its download.
// Every package must carry a digest of a known kind (a package without one is refused before
// anything is loaded), and a cache hit is checked again before it is used.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "helfer/fremdbau/HttpPaketquelle.h"
#include "modell/ressourcen/Spiegelpaket.h"
#include "plattform/Krypto.h"

namespace orvane::helfer {

// The fixed limits; tests lower them.
struct Paketgrenzen {
    std::size_t Pakete = 5000;
    std::uint64_t ProPaket = 536870912;
    std::uint64_t Zusammen = 4294967296;
    std::size_t Gleichzeitig = 6;
    std::chrono::hours Lebensdauer = std::chrono::hours(24 * 30);
};

class Paketlader {
public:
    struct Geladen {
        std::int64_t Bytes = 0;
        std::int32_t AusZwischenspeicher = 0;
    };

    Paketlader(std::shared_ptr<const HttpPaketquelle> quelle, std::filesystem::path zwischenspeicher,
               Paketgrenzen grenzen = {});

    // Loads every package into `ziel`/<Quelle>/<Datei>. ArgumentFehler for a missing list; every
    // other refusal is UngueltigeDaten or HttpFehler with the German message.
    Geladen LadenAsync(const std::vector<modell::Spiegelpaket>* pakete, const std::filesystem::path& ziel,
                       std::stop_token stop);
    // One package: bytes of its mirror copy, and whether the cache served it.
    std::pair<std::int64_t, bool> EinesAsync(const modell::Spiegelpaket& paket, const std::filesystem::path& ziel,
                                             std::stop_token stop);

    // The checked download address.
    static std::string Adresse(const modell::Spiegelpaket& paket);
    // The cache file name.
    static std::string Schluessel(const modell::Spiegelpaket& paket);
    // The digest kind; UngueltigeDaten for an unknown one and for none (every package is checked).
    static plattform::HashArt Verfahren(const modell::Spiegelpaket& paket);
    static bool StimmtAsync(const std::filesystem::path& datei, const modell::Spiegelpaket& paket,
                            std::stop_token stop);
    // Runtime packs carry no digest of their own: each gets the SHA-512 that the NuGet registry's
    // catalogue gives for it. UngueltigeDaten when the registry has none.
    std::vector<modell::Spiegelpaket> MitNugetKatalogAsync(const std::vector<modell::Spiegelpaket>& pakete,
                                                           std::stop_token stop) const;
    // Deletes cache files unused for longer than the cache life.
    void Aufraeumen();

    const std::filesystem::path& Zwischenspeicher() const { return zwischenspeicher_; }

private:
    std::shared_ptr<const HttpPaketquelle> quelle_;
    std::filesystem::path zwischenspeicher_;
    Paketgrenzen grenzen_;
};

}  // namespace orvane::helfer
