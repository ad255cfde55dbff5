/*
 * Installs program releases into a folder tree and puts the chosen one to use. An intake checks
 * number, checksum and approval, builds the release in a work folder ending in ".teil", flushes it
 * and renames it into place. Two routes lead there: a whole archive is unpacked, or a manifest
 * names files that are reused from installed releases or fetched singly. Aktivieren then copies
 * programs to their fixed places, FesteKopienHerstellen renews copies that differ, and Aufraeumen
 * deletes surplus releases. Intakes return an error text or, on success, nothing; a stop request
 * surfaces as AbbruchFehler.
 */
#include "waechter/Ablage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <system_error>
#include <thread>

#include "modell/ressourcen/Fassungsnummer.h"
#include "modell/ressourcen/Fassungswechsel.h"
#include "plattform/Archiv.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::waechter {

namespace fs = std::filesystem;
using plattform::EinAusgabeFehler;

namespace {

// Splits failures into two kinds because callers catch them separately. Comparing with std::errc
// goes through the portable error conditions, so the platform's own codes match too.
[[noreturn]] void Wirf(const std::string& was, const std::error_code& fehler) {
    if (fehler == std::errc::permission_denied || fehler == std::errc::operation_not_permitted)
        throw plattform::ZugriffVerweigert(was + ": " + fehler.message());
    throw EinAusgabeFehler(was + ": " + fehler.message());
}

// Folders of the store hold programs and what decides which of them runs: never writable by
// others, whatever the umask.
void LegeOrdnerAn(const fs::path& ordner) {
    plattform::Zugriffsrechte::LegeOrdnerAn(ordner, plattform::Zugriffsrechte::LesbarerOrdner);
}

// A path that cannot be examined counts as absent; the error is dropped here and in IstDatei.
bool Existiert(const fs::path& pfad) {
    std::error_code fehler;
    return fs::exists(pfad, fehler);
}

bool IstDatei(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(pfad, fehler);
}

// Runs a file-system call and raises its failure as our error kinds.
template <class F>
auto Pruefe(const std::string& was, F&& f) {
    // The callable must return a value, since the result is stored before the error is examined; a
    // call without a result, such as rename, returns a dummy 0.
    std::error_code fehler;
    auto ergebnis = f(fehler);
    if (fehler) Wirf(was, fehler);
    return ergebnis;
}

}  // namespace

Ablage::Ablage(AblageVorgaben vorgaben) : vorgaben_(std::move(vorgaben)) {
    // The checks read the member because the parameter has already been moved from.
    if (vorgaben_.Ort.empty() || vorgaben_.Hauptprogramm.empty() || !vorgaben_.Pruefung)
        throw plattform::ArgumentFehler("Die Ablage braucht Ort, Hauptprogramm und Prüfung.");
    // Made absolute once, so a later change of the working directory does not move the store.
    wurzel_ = fs::absolute(vorgaben_.Ort).lexically_normal();
}

std::vector<std::string> Ablage::Pflicht() const {
    // Without a given list the main program alone is mandatory; a list that is given but empty
    // stays empty.
    return vorgaben_.Pflicht ? *vorgaben_.Pflicht : std::vector<std::string>{vorgaben_.Hauptprogramm};
}

std::string Ablage::Datei(const std::string& name) const {
    const auto& rid = vorgaben_.Rid;
    // With the name "app", "win-x64" gives "app.exe", while "linux-x64" or no Rid gives "app".
    return rid && rid->size() >= 4 && rid->compare(0, 4, "win-") == 0 ? name + ".exe" : name;
}

// A main program with a fixed place starts from there, whatever aktiv says; otherwise it starts
// from the active release's folder. The result is empty when there is neither a fixed place nor an
// active release, or when the file does not exist.
std::optional<fs::path> Ablage::Startprogramm(const std::optional<std::string>& aktiv) const {
    std::optional<fs::path> pfad;
    const auto& feste = vorgaben_.FesteOrte;
    if (std::find(feste.begin(), feste.end(), vorgaben_.Hauptprogramm) != feste.end())
        pfad = Programm(vorgaben_.Hauptprogramm);
    else if (aktiv)
        pfad = Fassungen() / *aktiv / Datei(vorgaben_.Hauptprogramm);
    if (pfad && !IstDatei(*pfad)) return std::nullopt;
    return pfad;
}

std::vector<std::string> Ablage::Installiert() const {
    std::vector<std::string> fassungen;
    std::error_code fehler;
    // A missing folder sets the error at once and yields an empty list. A successful increment
    // clears the error again, so an entry that cannot be examined is skipped and just a failed
    // advance ends the scan.
    for (fs::directory_iterator it(Fassungen(), fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        auto name = it->path().filename().string();
        if (it->is_directory(fehler) && modell::Fassungsnummer::Gueltig(name) &&
            IstDatei(it->path() / Datei(vorgaben_.Hauptprogramm)))
            fassungen.push_back(name);
    }
    // Directory order is unspecified. LokaleDateien relies on this sorting for a stable choice
    // between releases that hold the same file.
    std::sort(fassungen.begin(), fassungen.end(), modell::Fassungsnummer::Kleiner{});
    return fassungen;
}

// An absent or unreadable state file reads as the empty state, so a caller cannot tell a first
// start from a file it may not open.
modell::Stand Ablage::LiesStand() const {
    try {
        if (!Existiert(StandDatei())) return modell::Stand::Leer();
        return modell::Stand::AusJson(plattform::Datei::LiesText(StandDatei()));
    } catch (const EinAusgabeFehler&) {
        return modell::Stand::Leer();
    } catch (const plattform::ZugriffVerweigert&) {
        return modell::Stand::Leer();
    }
}

void Ablage::SchreibeStand(const modell::Stand& s) const {
    plattform::Zugriffsrechte::LegeOrdnerAn(wurzel_, plattform::Zugriffsrechte::EigenerOrdner);
    // The state decides which release runs: replaced whole and flushed, so a power loss leaves
    // the old state or the new one (never an empty file, which would read as no state at all).
    plattform::Datei::Ersetze(StandDatei(), modell::Stand::ZuJson(s));
}

modell::Teilauswahl Ablage::LiesTeilauswahl() const {
    try {
        if (!IstDatei(TeilauswahlDatei())) return modell::Teilauswahl::Leer();
        std::string fehler;
        // A selection that does not parse counts as empty, and the reason in fehler is dropped.
        auto auswahl = modell::Teilauswahl::Lies(plattform::Datei::LiesText(TeilauswahlDatei()), fehler);
        return auswahl ? *auswahl : modell::Teilauswahl::Leer();
    } catch (const plattform::Fehler&) {
        return modell::Teilauswahl::Leer();
    }
}

// ---- Taking in ----

std::optional<std::string> Ablage::AufnehmenAsync(const fs::path& paket, const modell::FassungsAuftrag& a,
                                                  IQuelle& quelle, std::stop_token stop,
                                                  const Fortschritt& fortschritt) {
    // In the single-file case paket is the package that carries the manifest, and the contents are
    // asked for by hash: a file with hash "ab12" is fetched as "dateien/ab12". Progress is
    // reported on that route alone.
    if (!a.Einzeldateien) return AufnehmenGanzAsync(paket, a, stop);
    return AufnehmenEinzelnAsync(
        paket, a,
        [&](const std::string& sha, const fs::path& ziel) { return quelle.PaketHolenAsync("dateien/" + sha, ziel, stop); },
        stop, fortschritt);
}

std::optional<std::string> Ablage::AufnehmenGanzAsync(const fs::path& paket, const modell::FassungsAuftrag& a,
                                                      std::stop_token stop) {
    const auto& v = a.Fassung;
    // The number becomes a folder name below, so it is checked before a path is built from it.
    if (!modell::Fassungsnummer::Gueltig(v)) return "Ungültige Fassung " + v + ".";
    // The checksum comes before the configured check, which receives the computed hash, and both
    // come before anything is unpacked.
    auto sha = ShaAsync(paket, stop);
    if (!plattform::Text::GleichOhneFall(sha, a.Sha256)) return "Paket " + v + ": Prüfsumme stimmt nicht.";
    if (auto e = vorgaben_.Pruefung(paket, a, vorgaben_.Rid, sha)) return "Paket " + v + ": " + *e;

    auto ziel = Fassungen() / v;
    // The work folder lies beside the target, so the last step can be a rename: "1.4.0.teil/flach"
    // becomes "1.4.0".
    auto arbeit = Fassungen() / (v + ".teil");
    // Removes the work folder on every way out, early returns and exceptions included. It is
    // declared outside the try block, so the handlers run before it.
    struct Aufraeumer {
        fs::path pfad;
        ~Aufraeumer() { TryWeg(pfad); }
    } aufraeumer{arbeit};
    try {
        // Remains of an interrupted intake must go first, as unpacking does not overwrite and the
        // later rename needs a free name.
        Weg(arbeit);
        auto roh = arbeit / "roh";
        LegeOrdnerAn(roh);
        EntpackenAsync(paket, roh, stop);

        const auto haupt = Datei(vorgaben_.Hauptprogramm);
        // The package may wrap its contents in folders: the folder in which the main program is
        // found becomes the root, so "roh/paket/app" makes "roh/paket" the content. The mandatory
        // programs must lie in that same folder.
        std::optional<fs::path> inhalt;
        std::error_code fehler;
        for (fs::recursive_directory_iterator it(roh, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
            if (it->path().filename() == haupt && it->is_regular_file(fehler)) {
                inhalt = it->path().parent_path();
                break;
            }
        }
        if (!inhalt) return "Paket " + v + ": " + haupt + " fehlt.";
        for (const auto& name : Pflicht())
            if (!IstDatei(*inhalt / Datei(name))) return "Paket " + v + ": " + Datei(name) + " fehlt.";

        auto flach = arbeit / "flach";
        if (vorgaben_.GanzerOrdner) {
            auto auswahl = LiesTeilauswahl();
            // A selection that excludes a needed program is refused here, before anything is
            // moved, instead of producing a release that cannot start.
            auto noetig = Pflicht();
            noetig.push_back(vorgaben_.Hauptprogramm);
            for (const auto& name : noetig)
                if (auswahl.Ausgeschlossen(Datei(name)))
                    return "Paket " + v + ": " + Datei(name) + " ist in der Teilauswahl ausgeschlossen.";
            Pruefe("Verschieben", [&](std::error_code& f) {
                fs::rename(*inhalt, flach, f);
                // Pruefe needs a value to return, and rename has none.
                return 0;
            });
            EntferneAusgeschlossene(flach, auswahl);
        } else {
            LegeOrdnerAn(flach);
            // Without a list the main program alone is taken. Names missing from the package, or
            // listed twice, are passed over; the mandatory ones were checked above.
            auto programme = vorgaben_.Programme ? *vorgaben_.Programme : std::vector<std::string>{vorgaben_.Hauptprogramm};
            for (const auto& name : programme) {
                auto quelle = *inhalt / Datei(name);
                if (!IstDatei(quelle) || Existiert(flach / Datei(name))) continue;
                // The unpacked package is removed afterwards, so its files move instead of being
                // copied (the same file system: one rename, however large the program).
                std::error_code verschoben;
                fs::rename(quelle, flach / Datei(name), verschoben);
                if (verschoben)
                    Pruefe("Kopie " + quelle.string(), [&](std::error_code& f) {
                        return fs::copy_file(quelle, flach / Datei(name), fs::copy_options::none, f);
                    });
            }
            Zusaetze(*inhalt, flach);
        }
        // Permissions are set before the tree is flushed and renamed, so the release gets its
        // final name with its programs already executable.
        MacheAusfuehrbar(flach);
        BringeAufPlatte(flach, ziel, stop);
        return std::nullopt;
    } catch (const EinAusgabeFehler& f) {
        TryWeg(ziel);
        return "Paket " + v + ": " + f.what();
    } catch (const plattform::UngueltigeDaten& f) {
        TryWeg(ziel);
        return "Paket " + v + ": " + f.what();
    } catch (const plattform::ZugriffVerweigert& f) {
        TryWeg(ziel);
        return "Paket " + v + ": " + f.what();
    }
}

// Does all the checking of the single-file route without installing anything. The result carries
// either Fehler or the manifest with the file list for this Rid.
ManifestPruefung Ablage::PruefeManifestAsync(const fs::path& paket, const modell::FassungsAuftrag& a,
                                             std::stop_token stop) {
    const auto& v = a.Fassung;
    auto fehler = [](std::string text) { return ManifestPruefung{.Fehler = std::move(text)}; };
    if (!modell::Fassungsnummer::Gueltig(v)) return fehler("Ungültige Fassung " + v + ".");
    auto sha = ShaAsync(paket, stop);
    if (!plattform::Text::GleichOhneFall(sha, a.Sha256)) return fehler("Manifest " + v + ": Prüfsumme stimmt nicht.");
    if (auto e = vorgaben_.Pruefung(paket, a, vorgaben_.Rid, sha)) return fehler("Manifest " + v + ": " + *e);
    std::string text;
    auto manifest = Fassungsbau::LiesManifest(paket, text);
    if (!manifest) return fehler("Manifest " + v + ": " + text);
    // The manifest must name the ordered release; otherwise the files of one release would be
    // installed under the number of another.
    if (manifest->Fassung != v) return fehler("Manifest nennt Fassung " + manifest->Fassung + " statt " + v + ".");
    auto dateien = manifest->DateienFuer(vorgaben_.Rid.value_or(""));
    if (!dateien) return fehler("Fassung " + v + " gibt es nicht für " + vorgaben_.Rid.value_or("") + ".");
    auto auswahl = LiesTeilauswahl();
    auto noetig = Pflicht();
    noetig.push_back(vorgaben_.Hauptprogramm);
    for (const auto& name : noetig)
        if (auswahl.Ausgeschlossen(Datei(name)))
            return fehler("Fassung " + v + ": " + Datei(name) + " ist in der Teilauswahl ausgeschlossen.");
    for (const auto& name : Pflicht()) {
        bool da = std::any_of(dateien->begin(), dateien->end(),
                              [&](const modell::ManifestDatei& d) { return d.Pfad == Datei(name); });
        if (!da) return fehler("Fassung " + v + ": " + Datei(name) + " fehlt.");
    }
    return ManifestPruefung{.Manifest = std::move(manifest), .Dateien = dateien};
}

std::optional<std::string> Ablage::AufnehmenEinzelnAsync(const fs::path& paket, const modell::FassungsAuftrag& a,
                                                         const Holfunktion& holen, std::stop_token stop,
                                                         const Fortschritt& fortschritt) {
    if (!holen) throw plattform::ArgumentFehler("Die Holfunktion fehlt.");
    auto pruefung = PruefeManifestAsync(paket, a, stop);
    if (pruefung.Fehler) return pruefung.Fehler;
    const auto& v = a.Fassung;
    auto auswahl = LiesTeilauswahl();
    std::vector<modell::ManifestDatei> behalten;
    // Excluded files are neither fetched nor counted in the progress.
    for (const auto& d : *pruefung.Dateien)
        if (!auswahl.Ausgeschlossen(d.Pfad)) behalten.push_back(d);

    auto ziel = Fassungen() / v;
    auto arbeit = Fassungen() / (v + ".teil");
    struct Aufraeumer {
        fs::path pfad;
        ~Aufraeumer() { TryWeg(pfad); }
    } aufraeumer{arbeit};
    try {
        Weg(arbeit);
        auto flach = arbeit / "flach";
        LegeOrdnerAn(flach);
        // Taken once before the loop; the map leads from a hash to a file of an installed release.
        auto lokal = LokaleDateien();
        for (const auto& d : behalten) {
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
            auto ort = flach / fs::path(d.Pfad).make_preferred();
            LegeOrdnerAn(ort.parent_path());
            // The length is compared first, so a file of the wrong size is not hashed. A missing
            // file sets the error and counts as not matching.
            auto passt = [&] {
                std::error_code f;
                auto laenge = fs::file_size(ort, f);
                return !f && static_cast<std::int64_t>(laenge) == d.Groesse && ShaAsync(ort, stop) == d.Sha256;
            };
            auto vorhanden = lokal.find(d.Sha256);
            // The order matters: find a candidate, copy it, then verify the copy. LokaleDateien
            // compared lengths only, so the hash is proved here.
            bool geprueft = vorhanden != lokal.end() && TryKopiere(vorhanden->second, ort) && passt();
            // A reused copy that does not match (damaged on disk) is fetched like a missing one,
            // so one bad file cannot block every later update.
            if (!geprueft) {
                if (!holen(d.Sha256, ort)) return "Fassung " + v + ": " + d.Pfad + " liess sich nicht laden.";
                if (!passt()) return "Fassung " + v + ": " + d.Pfad + " hat die falsche Prüfsumme – nicht ausgeführt.";
            }
            // Reports the size of this one file, not a running total, and does so for reused files
            // too: files of 300 and 500 bytes give 300, then 500.
            if (fortschritt) fortschritt(d.Groesse);
        }
        // Stored inside the release so that LokaleDateien can offer its files to later intakes. It
        // still lists excluded files, which that method skips because they are not on disk.
        plattform::Datei::Ersetze(flach / ".orvane-manifest.json", pruefung.Manifest->ZuJson());
        MacheAusfuehrbar(flach);
        BringeAufPlatte(flach, ziel, stop);
        return std::nullopt;
    } catch (const EinAusgabeFehler& f) {
        TryWeg(ziel);
        return "Fassung " + v + ": " + f.what();
    } catch (const plattform::ZugriffVerweigert& f) {
        TryWeg(ziel);
        return "Fassung " + v + ": " + f.what();
    }
}

// Maps content hashes to files of installed releases. Releases without a readable manifest, such
// as those taken in as a whole package without one, contribute nothing and cause no error.
std::map<std::string, fs::path> Ablage::LokaleDateien() const {
    std::map<std::string, fs::path> dateien;
    for (const auto& fassung : Installiert()) {
        auto ordner = Fassungen() / fassung;
        auto datei = ordner / ".orvane-manifest.json";
        if (!IstDatei(datei)) continue;
        std::optional<modell::Fassungsmanifest> manifest;
        try {
            std::string fehler;
            manifest = modell::Fassungsmanifest::Lies(plattform::Datei::LiesText(datei), fehler);
        } catch (const EinAusgabeFehler&) {
            continue;
        } catch (const plattform::ZugriffVerweigert&) {
            continue;
        }
        if (!manifest) continue;
        auto liste = manifest->DateienFuer(vorgaben_.Rid.value_or(""));
        if (!liste) continue;
        for (const auto& d : *liste) {
            auto ort = ordner / fs::path(d.Pfad).make_preferred();
            std::error_code f;
            // The first file with a given hash stays. Installiert is sorted, so that is the one
            // from the earliest release in its order.
            if (dateien.count(d.Sha256) || !fs::is_regular_file(ort, f)) continue;
            auto laenge = fs::file_size(ort, f);
            if (!f && static_cast<std::int64_t>(laenge) == d.Groesse) dateien.emplace(d.Sha256, ort);
        }
    }
    return dateien;
}

// Adds the execute bits to the named programs at the top of the folder and leaves the other bits
// alone. Names may repeat without harm, absent files are skipped, and a failure to set the bits is
// ignored.
void Ablage::MacheAusfuehrbar(const fs::path& ordner) const {
    std::vector<std::string> namen = Pflicht();
    namen.push_back(vorgaben_.Hauptprogramm);
    if (vorgaben_.Starter) namen.push_back(*vorgaben_.Starter);
    namen.insert(namen.end(), vorgaben_.FesteOrte.begin(), vorgaben_.FesteOrte.end());
    for (const auto& name : namen) {
        auto datei = ordner / Datei(name);
        std::error_code f;
        if (fs::is_regular_file(datei, f))
            fs::permissions(datei, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, f);
    }
}

// ---- Activation and clean-up ----

void Ablage::Aktivieren(const std::string& fassung) {
    if (!IstDatei(Fassungen() / fassung / Datei(vorgaben_.Hauptprogramm)))
        throw EinAusgabeFehler("Fassung " + fassung + " ist nicht installiert.");
    ResteWeg();
    for (const auto& name : vorgaben_.FesteOrte) {
        // The starter's own fixed copy is left as it is, here and in FesteKopienHerstellen.
        if (vorgaben_.Starter && name == *vorgaben_.Starter) continue;
        auto quelle = Fassungen() / fassung / Datei(name);
        if (!IstDatei(quelle)) continue;
        // A release that another account could have changed is not made the one that runs.
        if (auto befund = plattform::Zugriffsrechte::FremdAenderbarWeg(quelle))
            throw EinAusgabeFehler("Fassung " + fassung + " wird nicht benutzt: " + *befund);
        Ersetze(quelle, Programm(name));
    }
    NachAktivieren(fassung);
}

// Deletes leftovers by name: in the root just regular files, among the releases just folders
// ending in ".teil". Aktivieren and Aufraeumen both call it, so neither may run during an intake,
// whose work folder would disappear.
void Ablage::ResteWeg() {
    std::error_code fehler;
    for (fs::directory_iterator it(wurzel_, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        auto name = it->path().filename().string();
        // ".alt-" is the mark that Ersetze puts at the start of its suffix; the two must change
        // together.
        const bool rest = name.find(".alt-") != std::string::npos || name.ends_with(".teil") ||
                          (name.starts_with("laden-") && name.ends_with(".paket"));
        if (rest && it->is_regular_file(fehler)) TryWeg(it->path());
    }
    for (fs::directory_iterator it(Fassungen(), fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        auto name = it->path().filename().string();
        // The length check demands at least one character before ".teil".
        if (name.size() > 5 && name.ends_with(".teil") && it->is_directory(fehler)) TryWeg(it->path());
    }
}

namespace {

// Compares sizes first, then blocks of 65536 bytes. An error gives false, so a missing fixed copy
// counts as different and gets restored.
bool GleicherInhalt(const fs::path& a, const fs::path& b) {
    std::error_code fehler;
    const auto laenge = fs::file_size(a, fehler);
    if (fehler || fs::file_size(b, fehler) != laenge || fehler) return false;
    std::ifstream ea(a, std::ios::binary), eb(b, std::ios::binary);
    std::vector<char> pa(1 << 16), pb(1 << 16);
    while (ea && eb) {
        ea.read(pa.data(), static_cast<std::streamsize>(pa.size()));
        eb.read(pb.data(), static_cast<std::streamsize>(pb.size()));
        if (ea.gcount() != eb.gcount() || !std::equal(pa.begin(), pa.begin() + ea.gcount(), pb.begin())) return false;
    }
    // Both streams must have reached their end; one that failed to open or broke off has not. For
    // 100000 bytes the second block brings 34464 bytes and the end mark, and two empty files come
    // out equal.
    return ea.eof() && eb.eof();
}

}  // namespace

// Returns true only when copies were renewed. One difference is enough to run the whole of
// Aktivieren, so the fixed programs end up from the same release.
bool Ablage::FesteKopienHerstellen(const std::string& fassung) {
    if (!IstDatei(Fassungen() / fassung / Datei(vorgaben_.Hauptprogramm))) return false;
    for (const auto& name : vorgaben_.FesteOrte) {
        if (vorgaben_.Starter && name == *vorgaben_.Starter) continue;
        auto quelle = Fassungen() / fassung / Datei(name);
        if (!IstDatei(quelle) || GleicherInhalt(quelle, Programm(name))) continue;
        Aktivieren(fassung);
        return true;
    }
    return false;
}

void Ablage::Aufraeumen(const modell::Stand& s) {
    // Without a release folder nothing happens, and remains in the root stay as well.
    if (!Existiert(Fassungen())) return;
    ResteWeg();
    // Failed deletions are ignored; a folder that stays is still listed by Installiert if its main
    // program remains, and so can be chosen again next time.
    for (const auto& fassung : modell::Fassungswechsel::ZuLoeschen(Installiert(), s, vorgaben_.Hoechstens))
        TryWeg(Fassungen() / fassung);
}

// Adds nothing here. AufnehmenGanzAsync calls it when just selected programs are taken over,
// before permissions are set and the tree is flushed.
void Ablage::Zusaetze(const fs::path&, const fs::path&) {}
void Ablage::NachAktivieren(const std::string&) {}

// ---- File operations ----

void Ablage::Ersetze(const fs::path& quelle, const fs::path& ziel) {
    // Four random bytes give eight hex digits, 0x3F becoming "3f", so a leftover from an earlier
    // replacement hardly ever has the same name.
    auto zufall = plattform::Zufall::Ziehe(4);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string endung = ".alt-";
    for (auto b : zufall) {
        endung.push_back(Hex[b >> 4]);
        endung.push_back(Hex[b & 15]);
    }
    // A running program may refuse to be replaced (a sharing violation on Windows), but it can be
    // renamed; the process keeps its file.
    plattform::Datei::ErsetzeDurchKopie(quelle, ziel, endung);
}

// Reports failure as false instead of throwing, because the caller can still fetch the file.
bool Ablage::TryKopiere(const fs::path& quelle, const fs::path& ziel) {
    std::error_code fehler;
    fs::copy_file(quelle, ziel, fs::copy_options::overwrite_existing, fehler);
    return !fehler;
}

void Ablage::Kopiere(const fs::path& quelle, const fs::path& ziel) {
    LegeOrdnerAn(ziel);
    // Subfolders are collected and copied after the loop, when this folder's iterator is closed,
    // so deep trees do not pile up open directories. Files of the same name are overwritten;
    // others in the target stay.
    std::vector<fs::path> ordner;
    for (const auto& eintrag : Pruefe("Ordner " + quelle.string(), [&](std::error_code& f) {
             return fs::directory_iterator(quelle, f);
         })) {
        if (eintrag.is_directory()) {
            ordner.push_back(eintrag.path());
        } else if (eintrag.is_regular_file()) {
            Pruefe("Kopie " + eintrag.path().string(), [&](std::error_code& f) {
                return fs::copy_file(eintrag.path(), ziel / eintrag.path().filename(),
                                     fs::copy_options::overwrite_existing, f);
            });
        }
    }
    for (const auto& unter : ordner) Kopiere(unter, ziel / unter.filename());
}

// A path that does not exist is no error, so this also serves to make sure a name is free. Other
// failures throw, unlike in TryWeg.
void Ablage::Weg(const fs::path& pfad) {
    Pruefe("Entfernen " + pfad.string(), [&](std::error_code& f) { return fs::remove_all(pfad, f); });
}

void Ablage::TryWeg(const fs::path& pfad) {
    std::error_code fehler;
    fs::remove_all(pfad, fehler);
}

std::string Ablage::ShaAsync(const fs::path& datei, std::stop_token stop) {
    // The stop request is looked at before hashing; once begun, the hash runs to its end.
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    return plattform::DateiHashHex(datei);
}

void Ablage::EntpackenAsync(const fs::path& paket, const fs::path& ziel, std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    // The type is read from the first two bytes, not from the file name. The inner block closes
    // the stream before the archive is opened again for unpacking.
    unsigned char kopf[2] = {0, 0};
    {
        std::ifstream ein(paket, std::ios::binary);
        if (!ein) throw EinAusgabeFehler("Das Paket lässt sich nicht öffnen: " + paket.string());
        ein.read(reinterpret_cast<char*>(kopf), 2);
        if (ein.gcount() < 2) throw EinAusgabeFehler("Das Paket ist kürzer als zwei Bytes.");
    }
    bool zip = kopf[0] == 0x50 && kopf[1] == 0x4B;
    bool gzip = kopf[0] == 0x1F && kopf[1] == 0x8B;
    if (!zip && !gzip) throw plattform::UngueltigeDaten("Weder zip noch tar.gz.");
    plattform::Archiv::Entpacke(paket, ziel,
                                plattform::Entpackgrenzen{.Eintraege = 1'000'000, .Bytes = 64ull << 30},
                                plattform::EntpackOptionen{.Ueberschreiben = false, .Verweise = true});
}

void Ablage::BringeAufPlatte(const fs::path& flach, const fs::path& ziel, std::stop_token stop) {
    // A release folder is what a fixed copy is restored from: its files reach the disk before it
    // gets its name, and the name before the release is used.
    plattform::Datei::FlusheBaum(flach);
    // Renaming onto a folder that is not empty fails, so an earlier folder of this release goes
    // first.
    Weg(ziel);
    VerschiebeAsync(flach, ziel, 60, std::chrono::seconds(1), stop);
    plattform::Datei::FlusheOrdner(ziel.parent_path());
}

void Ablage::VerschiebeAsync(const fs::path& quelle, const fs::path& ziel, int versuche,
                             std::chrono::milliseconds pause, std::stop_token stop) {
    // The last failed attempt throws without a further pause: 60 attempts with one second each
    // wait at most 59 seconds. The stop request is examined after a failure, so a rename that
    // succeeds at once counts even if a stop was requested.
    for (int versuch = 1;; ++versuch) {
        std::error_code fehler;
        fs::rename(quelle, ziel, fehler);
        if (!fehler) return;
        if (versuch >= versuche) Wirf("Verschieben nach " + ziel.string(), fehler);
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock sperre(m);
        // The predicate is never true, so the wait ends when the pause is over or, at once, when a
        // stop is requested.
        cv.wait_for(sperre, stop, pause, [] { return false; });
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
    }
}

void Ablage::EntferneAusgeschlossene(const fs::path& ordner, const modell::Teilauswahl& auswahl) {
    if (!auswahl.Ohne) return;
    // An entry may name a file or a whole folder, and one that the package lacks is no error. Any
    // other failure ends the intake, so no release is installed with excluded parts left in it.
    for (const auto& eintrag : *auswahl.Ohne) Weg(ordner / fs::path(eintrag).make_preferred());
}

// ---- Manifest of a package ----

std::optional<modell::Fassungsmanifest> Fassungsbau::LiesManifest(const fs::path& paket, std::string& fehler) {
    try {
        plattform::ArchivLeser leser(paket);
        while (auto kopf = leser.Naechster()) {
            if (kopf->Name != "manifest.json") continue;
            // The declared size allows an early refusal but may be absent or too small, so the
            // loop below also counts the bytes really read.
            if (kopf->Groesse && *kopf->Groesse > HoechstesManifest) {
                fehler = "manifest.json ist zu gross.";
                return std::nullopt;
            }
            std::string text;
            std::vector<std::uint8_t> puffer(65536);
            while (auto n = leser.Lies(puffer)) {
                // Tested before appending, so the text never grows beyond the limit; exactly the
                // limit is still accepted.
                if (text.size() + n > HoechstesManifest) {
                    fehler = "manifest.json ist zu gross.";
                    return std::nullopt;
                }
                text.append(reinterpret_cast<const char*>(puffer.data()), n);
            }
            // Drops a UTF-8 byte order mark, so that the parser sees the JSON from its first
            // character.
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            return modell::Fassungsmanifest::Lies(text, fehler);
        }
        fehler = "manifest.json fehlt im Paket.";
    } catch (const EinAusgabeFehler& f) {
        fehler = f.what();
    } catch (const plattform::UngueltigeDaten& f) {
        fehler = f.what();
    } catch (const plattform::ZugriffVerweigert& f) {
        fehler = f.what();
    }
    return std::nullopt;
}

}  // namespace orvane::waechter
