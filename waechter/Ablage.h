#pragma once

// The release store: installed releases below one root folder.
//
//   fassungen/<v>/           one release: its program files and whatever else the package held;
//                            taken in file by file it also holds .orvane-manifest.json
//   fassungen/<v>.teil/      work folder while <v> is taken in (roh/ unpacked, flach/ assembled);
//                            always removed at the end
//   stand.json               the release state, replaced whole and flushed
//   laden-<v>.paket          a package being downloaded (and its .teil); removed afterwards
//   teilauswahl.json         the parts this computer leaves out; missing means none
//   <program>                the fixed copy of each program of FesteOrte
//   <program>.alt-<8 hex>    a fixed copy that was in use when it had to be replaced
//
// A release folder gets its name only through the single folder move at the end of a take-in, so
// an interrupted take-in leaves at most a .teil folder. Fixed copies are replaced whole (a copy
// beside them, flushed and renamed), so a kill during an activation leaves each one old or new;
// a release with a fixed copy that is not its own is activated again before it runs. What a
// killed take-in leaves (the package, partial files, .teil folders) goes at the next start or
// activation. Nothing of a package is used before its
// digest and the configured check (the release signature) have passed. Expected failures come
// back as German texts; cancellation and unexpected errors go to the caller.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

#include "modell/ressourcen/Fassungsmanifest.h"
#include "modell/ressourcen/Stand.h"
#include "modell/ressourcen/Teilauswahl.h"
#include "waechter/AblageVorgaben.h"
#include "waechter/IQuelle.h"

namespace orvane::waechter {

// Fetches the file with that SHA-256 to the path; true when it arrived.
using Holfunktion = std::function<bool(const std::string& sha256, const std::filesystem::path& ziel)>;
// Told the size of every verified file.
using Fortschritt = std::function<void(std::int64_t bytes)>;

struct ManifestPruefung {
    std::optional<modell::Fassungsmanifest> Manifest{};
    modell::Liste<modell::ManifestDatei> Dateien{};
    std::optional<std::string> Fehler{};
};

class Ablage {
public:
    explicit Ablage(AblageVorgaben vorgaben);
    virtual ~Ablage() = default;

    const AblageVorgaben& Vorgaben() const { return vorgaben_; }
    const std::filesystem::path& Wurzel() const { return wurzel_; }
    std::filesystem::path Fassungen() const { return wurzel_ / "fassungen"; }
    std::filesystem::path StandDatei() const { return wurzel_ / "stand.json"; }
    std::filesystem::path TeilauswahlDatei() const { return wurzel_ / "teilauswahl.json"; }
    std::vector<std::string> Pflicht() const;
    std::string Datei(const std::string& name) const;
    std::filesystem::path Programm(const std::string& name) const { return wurzel_ / Datei(name); }
    std::optional<std::filesystem::path> Startprogramm(const std::optional<std::string>& aktiv) const;
    std::vector<std::string> Installiert() const;

    modell::Stand LiesStand() const;
    void SchreibeStand(const modell::Stand& s) const;
    modell::Teilauswahl LiesTeilauswahl() const;

    std::optional<std::string> AufnehmenAsync(const std::filesystem::path& paket, const modell::FassungsAuftrag& a,
                                              IQuelle& quelle, std::stop_token stop,
                                              const Fortschritt& fortschritt = {});
    std::optional<std::string> AufnehmenEinzelnAsync(const std::filesystem::path& paket,
                                                     const modell::FassungsAuftrag& a, const Holfunktion& holen,
                                                     std::stop_token stop, const Fortschritt& fortschritt = {});
    ManifestPruefung PruefeManifestAsync(const std::filesystem::path& paket, const modell::FassungsAuftrag& a,
                                         std::stop_token stop);
    // SHA-256 -> an installed file with that content.
    std::map<std::string, std::filesystem::path> LokaleDateien() const;
    void Aktivieren(const std::string& fassung);
    void Aufraeumen(const modell::Stand& s);
    // Removes what an interrupted run left in the root and in `fassungen`: moved-aside copies,
    // packages of a download, partial files and .teil work folders. Errors are ignored.
    void ResteWeg();
    // Whether every fixed copy is `fassung`'s own file; when one is not (an activation that was
    // killed half-way), `fassung` is activated again and the answer is true. An active release
    // that is not installed is left alone. Errors of the activation go to the caller.
    bool FesteKopienHerstellen(const std::string& fassung);

    // ---- File operations ----

    // The target replaced whole by a copy of the source; a target whose replacement fails (in use
    // on some systems) is moved aside to "<target>.alt-<8 hex>" and the copy made again. When that
    // fails too, the old target is put back and the error goes to the caller.
    static void Ersetze(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    static bool TryKopiere(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    static void Kopiere(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    static void Weg(const std::filesystem::path& pfad);
    static void TryWeg(const std::filesystem::path& pfad);
    static std::string ShaAsync(const std::filesystem::path& datei, std::stop_token stop);
    // zip ("PK") or tar.gz (1F 8B); nothing is overwritten and nothing lands outside `ziel`.
    static void EntpackenAsync(const std::filesystem::path& paket, const std::filesystem::path& ziel,
                               std::stop_token stop);
    // Flushes the assembled release `flach` and moves it to `ziel` (an older folder there goes).
    static void BringeAufPlatte(const std::filesystem::path& flach, const std::filesystem::path& ziel,
                                std::stop_token stop);
    static void VerschiebeAsync(const std::filesystem::path& quelle, const std::filesystem::path& ziel, int versuche,
                                std::chrono::milliseconds pause, std::stop_token stop);
    static void EntferneAusgeschlossene(const std::filesystem::path& ordner, const modell::Teilauswahl& auswahl);

protected:
    // A package taken in without its whole folder, after the programs were copied.
    virtual void Zusaetze(const std::filesystem::path& inhalt, const std::filesystem::path& flach);
    virtual void NachAktivieren(const std::string& fassung);

private:
    std::optional<std::string> AufnehmenGanzAsync(const std::filesystem::path& paket,
                                                  const modell::FassungsAuftrag& a, std::stop_token stop);
    // Program files of an assembled release become executable.
    void MacheAusfuehrbar(const std::filesystem::path& ordner) const;

    AblageVorgaben vorgaben_;
    std::filesystem::path wurzel_;
};

// Reads "manifest.json" of a zip package; none with the reason in `fehler`.
class Fassungsbau {
public:
    static constexpr std::uint64_t HoechstesManifest = 64ull * 1024 * 1024;
    static std::optional<modell::Fassungsmanifest> LiesManifest(const std::filesystem::path& paket,
                                                                std::string& fehler);
};

}  // namespace orvane::waechter
