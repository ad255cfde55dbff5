/*
 * Packs a source folder into a compressed archive and unpacks such an archive into a target
 * folder, both as streams. The two public functions wrap the private ones and turn file system
 * exceptions into EinAusgabeFehler, so the inner code can use the throwing std::filesystem calls
 * freely. Packing walks the folder tree with its own stack and filters what goes in; unpacking
 * checks each entry's kind, name, resulting path and size before it writes. Both sides stop with
 * AbbruchFehler when the stop token is set and share the same limit on the number of entries.
 */
#include "modell/bau/Quellarchiv.h"

#include <algorithm>
#include <vector>

#include "modell/austausch/Ablageregeln.h"
#include "modell/bau/Fremdbau.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

namespace fs = std::filesystem;

namespace {

void PruefeAbbruch(const std::stop_token& abbruch) {
    if (abbruch.stop_requested()) throw plattform::AbbruchFehler();
}

// Looks at the last path component only, so a listed name matches at any depth.
bool IstAusgelassen(const fs::path& ordner) {
    auto name = ordner.filename().string();
    const auto& namen = Fremdbau::Ausgelassen();
    return std::any_of(namen.begin(), namen.end(),
                       [&](const std::string& n) { return plattform::Text::GleichOhneFall(n, name); });
}

std::string Eintragsname(const fs::path& datei, const fs::path& wurzel) {
    auto name = datei.lexically_relative(wurzel).generic_string();
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Expects "/" as the only separator, so backslashes must be replaced beforehand. A ".." component
// is refused even where the path would stay inside, as in "a/../b", while "a..b" passes. The ban
// on ":" also covers Windows drive names such as "C:x".
bool UnzulaessigerName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find(':') != std::string_view::npos) return true;
    for (auto teil : plattform::Text::Teile(name, '/'))
        if (teil == "..") return true;
    return false;
}

}  // namespace

// Runs to completion before it returns, despite its name. Exceptions other than filesystem_error
// pass through unchanged.
Quellarchiv::Gepackt Quellarchiv::PackenAsync(const fs::path& ordner, std::ostream& ziel, std::stop_token abbruch) {
    try {
        return Packe(ordner, ziel, abbruch);
    } catch (const fs::filesystem_error& f) {
        throw plattform::EinAusgabeFehler("Die Quelle lässt sich nicht packen: " + std::string(f.what()));
    }
}

Quellarchiv::Gepackt Quellarchiv::Packe(const fs::path& ordner, std::ostream& ziel, const std::stop_token& abbruch) {
    std::error_code fehler;
    auto wurzel = fs::absolute(ordner, fehler);
    // A path that exists but is not a folder ends here too, with the same message.
    if (fehler || !fs::is_directory(wurzel, fehler))
        throw plattform::EinAusgabeFehler(ordner.string() + " gibt es nicht.");

    plattform::ArchivSchreiber schreiber(
        [&ziel](plattform::ByteSicht stueck) {
            ziel.write(reinterpret_cast<const char*>(stueck.data()), static_cast<std::streamsize>(stueck.size()));
            if (!ziel) throw plattform::EinAusgabeFehler("Das Quellarchiv lässt sich nicht schreiben.");
        },
        plattform::ArchivFormat::TarGz);

    Gepackt ergebnis;
    // An explicit stack instead of recursion. The files of a folder are packed before those of its
    // subfolders, and the subfolder sorted last comes first: with a/, b.txt and c/ the order is
    // b.txt, the content of c, then that of a.
    std::vector<fs::path> stapel{wurzel};
    while (!stapel.empty()) {
        auto aktuell = std::move(stapel.back());
        stapel.pop_back();
        std::vector<fs::directory_entry> eintraege;
        for (const auto& eintrag : fs::directory_iterator(aktuell)) eintraege.push_back(eintrag);
        // Directory iteration has no defined order; sorting makes the entry order depend on the
        // names alone.
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const auto& a, const auto& b) { return a.path().native() < b.path().native(); });
        for (const auto& eintrag : eintraege) {
            PruefeAbbruch(abbruch);
            // symlink_status does not follow links, so a link to a folder shows up as a link and
            // cannot lead the walk out of the tree or into a loop.
            auto art = eintrag.symlink_status().type();
            // Anything with a link target stays out, followed or not.
            if (art == fs::file_type::symlink) continue;
            if (art == fs::file_type::directory) {
                // The root itself is never tested, so a source folder that bears an excluded name
                // still gets packed.
                if (!IstAusgelassen(eintrag.path())) stapel.push_back(eintrag.path());
                continue;
            }
            if (art != fs::file_type::regular) continue;
            // Counts first and compares afterwards: file 200,000 still goes in, the next one
            // throws. The target stream may hold part of the archive by then.
            if (++ergebnis.Dateien > GroessteAnzahl)
                throw plattform::UngueltigeOperation("Mehr als " + std::to_string(GroessteAnzahl) +
                                                     " Dateien in der Quelle.");
            ergebnis.Bytes += static_cast<std::int64_t>(eintrag.file_size());
            schreiber.Datei(Eintragsname(eintrag.path(), wurzel), eintrag.path());
        }
    }
    // Closing the writer can still send bytes through the callback, so the flush has to come after
    // it.
    schreiber.Schliesse();
    ziel.flush();
    return ergebnis;
}

std::int32_t Quellarchiv::AuspackenAsync(std::istream& quelle, const fs::path& ziel, std::stop_token abbruch) {
    try {
        return Auspacke(quelle, ziel, abbruch);
    } catch (const fs::filesystem_error& f) {
        throw plattform::EinAusgabeFehler("Die Quelle lässt sich nicht auspacken: " + std::string(f.what()));
    }
}

std::int32_t Quellarchiv::Auspacke(std::istream& quelle, const fs::path& ziel, const std::stop_token& abbruch) {
    auto wurzel = fs::absolute(ziel).lexically_normal();
    fs::create_directories(wurzel);
    auto praefix = wurzel.native();
    // The separator at the end keeps a sibling from passing the prefix comparison: for the target
    // "/ziel", the path "/ziel2/x" does not begin with "/ziel/".
    if (praefix.empty() || praefix.back() != fs::path::preferred_separator) praefix += fs::path::preferred_separator;

    plattform::ArchivLeser leser([&quelle, &abbruch](std::span<std::uint8_t> puffer) -> std::size_t {
        PruefeAbbruch(abbruch);
        quelle.read(reinterpret_cast<char*>(puffer.data()), static_cast<std::streamsize>(puffer.size()));
        if (quelle.bad()) throw plattform::EinAusgabeFehler("Das Quellarchiv lässt sich nicht lesen.");
        // A short read at the end of the stream sets the fail bit but is no error here; the count
        // tells the reader how much arrived, 0 at the end.
        return static_cast<std::size_t>(quelle.gcount());
    });

    std::int64_t eintraege = 0;
    std::uint64_t summe = 0;
    std::int32_t dateien = 0;
    while (auto kopf = leser.Naechster()) {
        PruefeAbbruch(abbruch);
        // Counts entries of every kind, including links and folders, so an archive without files
        // is bounded as well.
        if (++eintraege > GroessteAnzahl)
            throw plattform::UngueltigeDaten("Mehr als " + std::to_string(GroessteAnzahl) + " Einträge.");
        // Links are skipped before their names are checked, so a link with a forbidden name does
        // not refuse the archive.
        if (kopf->Art == plattform::EintragsArt::Verweis || kopf->Art == plattform::EintragsArt::HarterVerweis) continue;
        std::string name = kopf->Name;
        std::replace(name.begin(), name.end(), '\\', '/');
        if (UnzulaessigerName(name)) throw plattform::UngueltigeDaten("Unzulässiger Name im Archiv: " + name);
        auto pfad = (wurzel / fs::path(name)).lexically_normal();
        // A trailing "." leaves a separator behind that the name itself did not have ("./." is the
        // target itself, not a path below it).
        if (name.back() != '/' && pfad.native().size() > 1 && pfad.native().back() == fs::path::preferred_separator)
            pfad = fs::path(pfad.native().substr(0, pfad.native().size() - 1));
        // Compares text after normalisation, which is why both the target and the path went
        // through lexically_normal.
        if (pfad.native().compare(0, praefix.size(), praefix) != 0)
            throw plattform::UngueltigeDaten(name + " läge ausserhalb des Ziels.");

        if (kopf->Art == plattform::EintragsArt::Datei) {
            // Adds the declared size before anything is written, so the file that would exceed the
            // limit is not begun.
            summe += kopf->Groesse.value_or(0);
            if (summe > GroessteAusgepackt)
                throw plattform::UngueltigeDaten("Die Quelle ist ausgepackt grösser als " +
                                                 Ablageregeln::Groesse(static_cast<std::int64_t>(GroessteAusgepackt)) +
                                                 ".");
            fs::create_directories(pfad.parent_path());
            // The declared size bounds what is written, whatever the stream holds.
            leser.DatenNach(pfad, false, kopf->Groesse.value_or(0));
            ++dateien;
        } else if (kopf->Art == plattform::EintragsArt::Ordner) {
            // Folder entries create empty folders too, but do not count towards the result.
            fs::create_directories(pfad);
        }
    }
    return dateien;
}

}  // namespace orvane::modell
