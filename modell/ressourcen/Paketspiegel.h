#pragma once

// The package mirror of foreign builds. A foreign build runs without network access; before it
// starts, the helper reads the source's lock files, loads every package they name from a fixed
// public registry, checks each file against its digest and lays it into a mirror folder that
// the build uses instead of the network:
//
//   <wurzel>/nuget/<id>.<version>.nupkg      (lower-cased)
//   <wurzel>/npm/<first 32 hex digits of the SHA-512>.tgz
//   <wurzel>/crates/<name>-<version>.crate   with <name>-<version>.crate.sha256 beside it
//
// Inside the isolation the root is "/w/spiegel"; sandboxed builds see a host folder instead,
// which may hold blanks or quotes: the generated shell script quotes it and the generated Cargo
// configuration escapes it.
//
// Nothing enters the mirror unchecked. Lock-file packages carry the digest their lock file
// records; the .NET runtime packs, which a build downloads and then executes, carry none of
// their own and take the one the NuGet registry publishes (MitNugetKatalog). `Ladbar` refuses a
// package without a known digest or from another host before it is loaded, `PruefeInhalt` and
// `PruefeDatei` refuse a file whose digest differs after it is loaded.
//
// Everything here is free of side effects except PruefeDatei, which reads the file; the static
// values are built once and never change, so any thread may use them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/bau/Bauschritt.h"
#include "modell/ressourcen/Spiegelpaket.h"

namespace orvane::modell {

class Paketspiegel {
public:
    // The packages of a lock file in order of first appearance, or a German message for the
    // build transcript (the caller puts "[Paketquellen-Spiegel] " before it) and no packages.
    struct Ergebnis {
        std::vector<Spiegelpaket> Pakete{};
        std::optional<std::string> Fehler{};
    };

    // ---- Lock files ----

    static Ergebnis AusNuget(std::string_view text);   // packages.lock.json
    static Ergebnis AusNpm(std::string_view text);     // package-lock.json, lockfile version 2 or 3
    static Ergebnis AusCargo(std::string_view text);   // Cargo.lock
    // The package of a NuGet id and version; ArgumentFehler for an id or version that is unsafe
    // in addresses and file names.
    static Spiegelpaket NugetPaket(std::string_view id, std::string_view fassung, std::string hashArt,
                                   std::string hash);
    // Base64 of exactly `laenge` bytes as lower-case hexadecimal; null otherwise.
    static std::optional<std::string> AusBase64(std::optional<std::string_view> text, std::size_t laenge);
    // 1 to 128 of A-Z a-z 0-9 - . _, not starting with "." and without "..".
    static bool GueltigerName(std::optional<std::string_view> name);
    // 1 to 64 of A-Z a-z 0-9 + - ., starting with a digit and without "..".
    static bool GueltigeFassung(std::optional<std::string_view> fassung);

    // ---- Builds ----

    // The hosts the mirror may load from: NuGet, npm, crates, in this order.
    static const std::vector<std::string>& FesteServer();
    // "dotnet --list-runtimes" in ".".
    static const Bauschritt& LaufzeitenSchritt();
    // The unpack step for the root "/w/spiegel", made once.
    static const Bauschritt& CargoSchritt();

    struct Laufzeitfassungen {
        std::optional<std::string> NetCore{};
        std::optional<std::string> AspNetCore{};
    };
    // The highest "Microsoft.NETCore.App" and "Microsoft.AspNetCore.App" in the output of
    // LaufzeitenSchritt.
    static Laufzeitfassungen Laufzeiten(std::string_view ausgabe);
    // The runtime packs of a self-contained or ahead-of-time build for the runtime identifier
    // `ziel`. They carry no digest: take the registry's with MitNugetKatalog before loading.
    static std::vector<Spiegelpaket> Laufzeitpakete(std::string_view ziel, bool aot, std::string_view netcore,
                                                    std::optional<std::string_view> aspnetcore);
    // The npm lock file with every "resolved" address that the map knows replaced by
    // "file:" + wurzel + "/npm/" + file name, written with two-space indents. JsonFehler for
    // invalid JSON and for a file that is only null.
    static std::string NpmUmschreiben(std::string_view text, const std::map<std::string, std::string>& adresseZuDatei,
                                      std::string_view wurzel);
    // The Cargo home's config.toml that points crates.io at the unpacked mirror and goes offline.
    static std::string CargoEinstellungFuer(std::string_view wurzel);
    // The step that unpacks every mirrored crate below wurzel + "/cargo" with the checksum file
    // that Cargo's directory sources need. ArgumentFehler for a root that is not absolute.
    static Bauschritt CargoSchrittFuer(std::string_view wurzel);
    // The steps of a foreign build of kind `art` adjusted to the mirror sections in `gespiegelt`:
    // "dotnet" publish and pack get "--source", "cargo" builds go offline after the unpack step.
    // The same list when nothing changes; ArgumentFehler for a null list.
    static Liste<Bauschritt> MitSpiegel(std::string_view art, const Liste<Bauschritt>& schritte,
                                        const std::set<std::string>& gespiegelt, std::string_view wurzel);
    // "12 nuget, 3 npm (4.5 MB)".
    static std::string Satz(const std::vector<Spiegelpaket>& pakete, std::int64_t bytes);

    // ---- Digests ----

    // Whether a package may be loaded: an HTTPS address on one of FesteServer and a known digest
    // of a known kind. Null when it may, else the German reason.
    static std::optional<std::string> Ladbar(const Spiegelpaket& paket);
    // Whether loaded bytes are the package: Ladbar, and the digest of the bytes equals the
    // expected one (letter case ignored).
    static std::optional<std::string> PruefeInhalt(const Spiegelpaket& paket, std::span<const std::uint8_t> inhalt);
    static std::optional<std::string> PruefeDatei(const Spiegelpaket& paket, const std::filesystem::path& datei);

    // The NuGet registration leaf of a package (gzip-compressed JSON); its "catalogEntry" names
    // the catalogue document that carries the package's digest.
    static std::string NugetRegistrierung(const Spiegelpaket& paket);
    // The catalogue address of a registration leaf, when it lies on the NuGet host.
    static std::optional<std::string> NugetKatalogAus(std::string_view registrierung);
    // The package with the SHA-512 that the registry's catalogue document gives for it; an error
    // when the document is about another package or carries no usable digest.
    static Ergebnis MitNugetKatalog(const Spiegelpaket& paket, std::string_view katalog);
};

}  // namespace orvane::modell
