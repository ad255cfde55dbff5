/*
 * Turns the output folder of a build into finished package files, signed if the order asks for it.
 * SchnuerenAsync drives the run: it walks the output into an Ausgabebaum, signs in place, walks
 * again, builds the requested form, adds GPG signatures and checks what lies in the package
 * folder. Packe and Kopiere read through the walked tree and write through the Schreibordner,
 * whereas the dmg and pkg steps hand plain paths to the signing and image methods. `Koffer` is set
 * anew by each run and read by LaufeAsync and the signing choices, so one object serves one run at
 * a time.
 */
#include "helfer/fremdbau/Fremdpaket.h"

#include <algorithm>
#include <limits>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "helfer/auftraege/Mitschrift.h"
#include "modell/austausch/Ablageregeln.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Fremdbau.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// Gives an absolute, normalised path without a trailing slash, so that filename() and
// parent_path() split off the last folder: "/a/paket/" has an empty filename, "/a/paket" has
// "paket". A lone "/" stays.
std::string ohneSchluss(const fs::path& p) {
    std::string s = fs::absolute(p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

constexpr plattform::Packregeln Fremdregeln{.SichereNamen = true, .NormaleModi = true};

// Writes the descriptor's next `laenge` bytes to `aus`; the abort token is looked at between pieces.
void kopiereInhalt(int ein, std::uint64_t laenge, const plattform::Dateideskriptor& aus, const fs::path& ziel,
                   std::stop_token stop) {
    std::vector<char> puffer(65536);
    // `laenge` is fixed before the copy starts, so bytes appended meanwhile are not taken. A file
    // of 100000 bytes needs at least two reads, of 65536 and 34464 bytes; short reads only add
    // more rounds.
    while (laenge > 0) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        const auto stueck = static_cast<std::size_t>(std::min<std::uint64_t>(laenge, puffer.size()));
        const auto n = ::read(ein, puffer.data(), stueck);
        // A signal interrupted the read before any byte arrived, so the piece is tried again,
        // after another look at the abort token.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw plattform::EinAusgabeFehler("Lesen für " + ziel.string() + " schlug fehl: " + std::strerror(errno));
        // End of file while bytes are still owed means the file shrank; going on would loop
        // forever.
        if (n == 0) throw plattform::UngueltigeOperation(ziel.filename().string() + " wurde beim Packen kürzer.");
        plattform::Schreibordner::Schreibe(aus, std::string_view(puffer.data(), static_cast<std::size_t>(n)), ziel);
        laenge -= static_cast<std::uint64_t>(n);
    }
}

}  // namespace

Fremdpaket::Fremdpaket(std::shared_ptr<const BauStarter> starter, Finder finde, std::string system)
    : Starter(std::move(starter)), Finde(std::move(finde)), System(std::move(system)) {}

// Keeps only the tail of a tool's output, so that an error message stays short however much the
// tool printed.
std::string Fremdpaket::Kurz(std::string_view text) {
    return std::string(plattform::Text::Getrimmt(Mitschrift::Letzte(text, 1500)));
}

std::string Fremdpaket::LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                   const fs::path& ordner, std::stop_token stop) const {
    auto lauf = Starter->LaufeKernAsync(Finde(programm), argumente, ordner, Zeitlimit, std::nullopt, stop);
    // Masking comes before Kurz shortens the text: a password cut in two at the edge would no
    // longer be found. The returned text and the error text both come from the masked copy.
    std::string text = Koffer ? Koffer->Maske(lauf.Text) : lauf.Text;
    if (lauf.Code == 0) return text;
    throw plattform::UngueltigeOperation(fs::path(std::string(programm)).filename().string() + " endete mit " +
                                         std::to_string(lauf.Code) + ": " + Kurz(text));
}

bool Fremdpaket::IstVerweis(const fs::path& eintrag) {
    std::error_code f;
    // symlink_status looks at the entry itself and not at its target. A missing path yields false,
    // not an exception.
    return fs::is_symlink(fs::symlink_status(eintrag, f));
}

// Climbs from `pfad` up to `wurzel` and returns the first link it meets; `wurzel` itself is not
// tested. For /a/b/c under /a it looks at /a/b/c and then /a/b. The comparison with the root
// ignores case.
std::optional<fs::path> Fremdpaket::Verweis(const fs::path& pfad, const fs::path& wurzel) {
    const std::string w = ohneSchluss(wurzel);
    fs::path stufe = ohneSchluss(pfad);
    while (plattform::Text::VergleicheOhneFall(stufe.string(), w) != 0) {
        // The top of the file system was reached without passing `wurzel`, so `pfad` does not lie
        // below it; it is reported like a link.
        if (stufe.parent_path() == stufe) return pfad;
        if (IstVerweis(stufe)) return stufe;
        stufe = stufe.parent_path();
    }
    return std::nullopt;
}

void Fremdpaket::VerweisFehler(const fs::path& pfad) {
    throw plattform::UngueltigeOperation("Die Ausgabe enthält einen Verweis (" + pfad.generic_string() +
                                         "); ein fremdes Paket folgt keinem Verweis.");
}

Ausgabebaum Fremdpaket::DateienOhneVerweis(const fs::path& wurzel, bool verboten, std::stop_token stop) {
    return Ausgabebaum::Lies(wurzel, verboten ? Ausgabebaum::Verweise::Verboten : Ausgabebaum::Verweise::Uebergangen,
                             Groesste, stop);
}

Ausgabebaum Fremdpaket::Ausgabe(const modell::FremdbauEingabe& e, const fs::path& wurzel, std::stop_token stop) {
    // A disk image keeps the links of app bundles (the order refused those that point out), but
    // no image tool gets a FIFO or an oversized file either.
    if (e.Extern) return DateienOhneVerweis(wurzel, e.Form != "dmg", stop);
    return Ausgabebaum::Lies(wurzel, Ausgabebaum::Verweise::Gefolgt, std::numeric_limits<std::uint64_t>::max(), stop);
}

void Fremdpaket::Kopiere(const Ausgabebaum& baum, const Ausgabebaum::Eintrag& eintrag,
                         const plattform::Schreibordner& paket, const fs::path& ziel, bool extern_,
                         std::stop_token stop) {
    const auto ein = baum.Oeffne(eintrag);
    struct stat info {};
    // The length comes from the open descriptor, so size and content belong to the same file, even
    // if the path has since come to name another one.
    if (::fstat(ein.Fd(), &info) != 0)
        throw plattform::EinAusgabeFehler("Die Datei " + (baum.Wurzel() / eintrag.Pfad).string() +
                                          " lässt sich nicht lesen: " + std::strerror(errno));
    auto aus = paket.NeueDatei(ziel);
    const auto pfad = paket.Pfad() / ziel;
    kopiereInhalt(ein.Fd(), static_cast<std::uint64_t>(info.st_size), aus, pfad, stop);
    // For the operator's own files the mask drops setuid, setgid and sticky bits: 04755 becomes
    // 0755.
    const auto modus = extern_ ? plattform::Archiv::NormalerModus(eintrag.Modus, false) : eintrag.Modus & 0777u;
    // The mode is set on the descriptor, where the umask has no say, and therefore before closing.
    // The result of closing counts too, because some write errors show up only then.
    if (::fchmod(aus.Fd(), modus) != 0 || !aus.Schliesse())
        throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht schreiben: " +
                                          std::strerror(errno));
}

void Fremdpaket::KopiereOrdner(const Ausgabebaum& baum, const plattform::Schreibordner& ziel, bool extern_,
                               std::stop_token stop) {
    // Only files are copied, each under its relative path; an empty folder of the output does not
    // reach the package.
    for (const auto* eintrag : baum.Dateien()) Kopiere(baum, *eintrag, ziel, eintrag->Pfad, extern_, stop);
}

void Fremdpaket::Packe(const Ausgabebaum& baum, plattform::ArchivFormat format, const plattform::Schreibordner& paket,
                       const std::string& name, bool ordner, bool extern_, std::stop_token stop) {
    // Every name is looked at before the archive is begun, so a refusal leaves nothing behind.
    // The operator's own output keeps its names and modes as they are.
    if (extern_)
        for (const auto& eintrag : baum.Eintraege())
            if (!plattform::Archiv::SichererName(eintrag.Pfad))
                throw plattform::UngueltigeOperation("Die Ausgabe enthält den Namen " + eintrag.Pfad +
                                                     "; ein Paket nimmt keinen Namen mit \\, ab der Wurzel oder mit "
                                                     "„..“ auf.");
    const auto pfad = paket.Pfad() / name;
    try {
        auto aus = paket.NeueDatei(name);
        // The writer's callback holds references to `aus` and `pfad`, so both must be declared
        // before it and outlive it.
        plattform::ArchivSchreiber schreiber(
            [&aus, &pfad](plattform::ByteSicht stueck) {
                plattform::Schreibordner::Schreibe(
                    aus, std::string_view(reinterpret_cast<const char*>(stueck.data()), stueck.size()), pfad);
            },
            format, extern_ ? Fremdregeln : plattform::Packregeln{});
        for (const auto& eintrag : baum.Eintraege()) {
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
            if (eintrag.Ordner) {
                // Without folder entries an empty folder is lost from the archive; the others
                // still show in the paths of their files.
                if (ordner) schreiber.Ordner(eintrag.Pfad + "/");
                continue;
            }
            const auto ein = baum.Oeffne(eintrag);
            schreiber.Datei(eintrag.Pfad, ein.Fd(), baum.Wurzel() / eintrag.Pfad);
        }
        // Finishing the archive can still write through the callback, a zip's central directory
        // for instance, so it must come before `aus` is closed.
        schreiber.Schliesse();
        if (::fchmod(aus.Fd(), 0644) != 0 || !aus.Schliesse())
            throw plattform::EinAusgabeFehler("Das Archiv " + pfad.string() + " lässt sich nicht abschliessen: " +
                                              std::strerror(errno));
    } catch (...) {
        // A half-written archive must not stay behind. If removing it fails too, that error is
        // dropped so that the first one reaches the caller.
        try {
            paket.Entferne(name);
        } catch (const plattform::Fehler&) {
        }
        throw;
    }
}

std::pair<std::vector<std::string>, std::string> Fremdpaket::SchnuerenAsync(
    const modell::FremdbauEingabe* eingabe, const fs::path& ausgabe, const fs::path& paketordner,
    const std::optional<fs::path>& skript, std::stop_token stop, Signierkoffer* koffer, const Ausgabebaum* gelesen) {
    if (!eingabe) throw plattform::ArgumentFehler("Die Eingabe fehlt.", "e");
    const auto& e = *eingabe;
    if (!fs::is_directory(ausgabe))
        throw plattform::UngueltigeOperation("Nach dem Bau fehlt der Ausgabeordner " +
                                             fs::path(ohneSchluss(ausgabe)).filename().string() +
                                             " (ausgabe=… angeben?).");
    // Refused before anything is walked or written, instead of falling back to another way of
    // signing.
    if (e.Signieren && e.Schluessel && !koffer)
        throw plattform::UngueltigeOperation("Der eigene Signierschlüssel fehlt im Signierschritt.");
    // Cleared when nothing is to be signed, so a key case from an earlier run can neither sign nor
    // start the GPG step.
    Koffer = e.Signieren ? koffer : nullptr;
    if (e.Extern) {
        // The walk starts at the output folder, so the folder itself is tested here. With its
        // parent as the root, Verweis looks at exactly this one step: /w/aus, but not /w.
        const fs::path voll = ohneSchluss(ausgabe);
        if (auto treffer = Verweis(voll, voll.parent_path())) VerweisFehler(*treffer);
    }
    // The order walked the output already when it hands the walk over; otherwise it is walked
    // here, before any tool of the signing steps gets it.
    std::optional<Ausgabebaum> eigener;
    if (!gelesen) gelesen = &eigener.emplace(Ausgabe(e, ausgabe, stop));
    const bool pkcs12 = Koffer && Koffer->Art == "pkcs12";
    fs::create_directories(fs::path(ohneSchluss(paketordner)).parent_path());
    const auto paket = plattform::Schreibordner::Oeffne(fs::path(ohneSchluss(paketordner)).parent_path(),
                                                        fs::path(ohneSchluss(paketordner)).filename());
    std::string text;

    // The order of the cases matters: an own pkcs12 key goes first, whatever the system. Otherwise
    // foreign code is signed everywhere but on "windows", where only a note is written. A gpg key
    // takes this second route as well and adds its signatures after packing.
    if (e.Signieren && pkcs12) text += EigenSignierenAsync(e, ausgabe, stop);
    else if (e.Signieren && (!e.FremderCode || System != "windows")) text += SignierenAsync(e, ausgabe, skript, stop);
    else if (e.Signieren) text += "[Fremdbau] fremder Code: Programme ohne Authenticode (nie mit unseren Schlüsseln).";
    else text += "[Fremdbau] ohne Signatur (signieren=nein).";

    // Signing rewrites files and adds signatures to bundles: what is packed then is walked anew.
    if (e.Signieren) gelesen = &eigener.emplace(Ausgabe(e, ausgabe, stop));
    // Bound only now, because the emplace above destroys the tree held before; an earlier
    // reference into it would dangle.
    const Ausgabebaum& baum = *gelesen;
    const auto name = modell::Fremdbau::Paketname(e);
    // Without a name this is the package folder itself. The zip and tar.gz branches use `*name`
    // untested, so Paketname has to return a name for them.
    const fs::path paketpfad = paket.Pfad() / name.value_or("");
    if (e.Form == "zip") {
        // In a zip only the operator's own output gets folder entries; a tar.gz has them for
        // external sources too.
        Packe(baum, plattform::ArchivFormat::Zip, paket, *name, !e.Extern, e.Extern, stop);
    } else if (e.Form == "tar.gz") {
        Packe(baum, plattform::ArchivFormat::TarGz, paket, *name, true, e.Extern, stop);
    } else if (e.Form == "dmg") {
        DmgAsync(e, ausgabe, paketpfad, pkcs12, text, stop);
    } else if (e.Form == "pkg") {
        text += " " + PkgAsync(e, ausgabe, paketpfad, pkcs12 && System == "osx", stop);
        if (pkcs12 && System == "osx" && Koffer->NotarDatei) text += " " + NotarisierenAsync(paketpfad, true, stop);
        else if (!pkcs12 && e.Signieren)
            text += " Das .pkg selbst bleibt ohne Signatur (ad hoc geht nur für Programme; der Inhalt ist signiert).";
    } else if (e.Form == "datei") {
        const Ausgabebaum::Eintrag* quelle = nullptr;
        // A file named by the order must be in the walked tree. Without a name the output must
        // hold exactly one file, since with none or three there is no clear choice.
        if (e.Datei) {
            quelle = baum.Datei(*e.Datei);
        } else {
            const auto dateien = baum.Dateien();
            if (dateien.size() != 1)
                throw plattform::UngueltigeOperation("Die Ausgabe hat " + std::to_string(dateien.size()) +
                                                     " Dateien: datei=… angeben.");
            quelle = dateien.front();
        }
        if (!quelle) throw plattform::UngueltigeOperation(e.Datei.value_or("") + " gibt es in der Ausgabe nicht.");
        // Only the last part of the path is kept, so bin/app lands as app at the top of the
        // package folder.
        Kopiere(baum, *quelle, paket, fs::path(quelle->Pfad).filename(), e.Extern, stop);
    } else if (e.Form == "exe" || e.Form == "msi" || e.Form == "nupkg") {
        // Matches are taken from any depth and land side by side. The ending is compared with
        // case: setup.exe counts for the form "exe", setup.EXE does not.
        std::vector<const Ausgabebaum::Eintrag*> treffer;
        for (const auto* eintrag : baum.Dateien())
            if (fs::path(eintrag->Pfad).filename().string().ends_with("." + e.Form)) treffer.push_back(eintrag);
        if (treffer.empty()) throw plattform::UngueltigeOperation("Der Bau hat keine ." + e.Form + "-Datei erzeugt.");
        for (const auto* d : treffer) Kopiere(baum, *d, paket, fs::path(d->Pfad).filename(), e.Extern, stop);
    } else if (e.Form == "abbild") {
        const auto* abbild = name ? baum.Datei(*name) : nullptr;
        if (!abbild) throw plattform::UngueltigeOperation("docker save hat kein Abbild geschrieben.");
        std::error_code fehler;
        // Kopiere would replace an existing entry, so this form refuses it first. symlink_status
        // makes a dangling link count as existing too.
        if (fs::exists(fs::symlink_status(paketpfad, fehler)))
            throw plattform::EinAusgabeFehler(paketpfad.string() + " gibt es schon.");
        Kopiere(baum, *abbild, paket, *name, e.Extern, stop);
    } else if (e.Form == "ordner") {
        KopiereOrdner(baum, paket.Unterordner(e.Name), e.Extern, stop);
    } else {
        throw plattform::UngueltigeOperation("Unbekannte Form " + e.Form + ".");
    }

    // Signs after packing, so the signatures fit the final files, and before the walk below, so
    // files it adds to the folder are listed and checked as well.
    if (Koffer && Koffer->Art == "gpg") text += " " + GpgSignierenAsync(paket.Pfad(), stop);

    // Only regular files the packer and its tools wrote count; a link there is not followed.
    const auto gepackt = Ausgabebaum::Lies(paket.Pfad(), Ausgabebaum::Verweise::Uebergangen,
                                           std::numeric_limits<std::uint64_t>::max(), stop);
    const auto dateien = gepackt.Dateien();
    if (dateien.empty()) throw plattform::UngueltigeOperation("Das Paket ist leer.");
    std::vector<std::string> namen;
    for (const auto* d : dateien) namen.push_back(d->Pfad);
    for (const auto& n : namen)
        if (!modell::Bauvorschriften::GueltigerErgebnisname(n))
            throw plattform::UngueltigeOperation("Ungültiger Dateiname im Paket: " + n +
                                                 " (nur Buchstaben, Ziffern, . _ -) – Form zip oder tar.gz wählen.");
    // Checked again on the finished files, because the operator's own output was walked without a
    // bound and tools write files of their own. Exactly 524288000 bytes still pass.
    for (const auto* d : dateien)
        if (d->Groesse > Groesste)
            throw plattform::UngueltigeOperation(d->Pfad + " ist grösser als " +
                                                 modell::Ablageregeln::Groesse(static_cast<std::int64_t>(Groesste)) +
                                                 ".");
    return {namen, text};
}

// Builds the image from the output folder, then signs it, then has it notarised. The order is
// fixed, since signing changes the file that is submitted. Results are appended to the caller's
// `text`.
void Fremdpaket::DmgAsync(const modell::FremdbauEingabe& e, const fs::path& ausgabe, const fs::path& paketpfad,
                          bool pkcs12, std::string& text, std::stop_token stop) {
    LaufeAsync("hdiutil",
               {"create", "-volname", e.Name, "-srcfolder", ausgabe.string(), "-fs", "HFS+", "-ov", "-format", "UDZO",
                paketpfad.string()},
               paketpfad.parent_path(), stop);
    if (pkcs12) text += " " + CodesignAsync({paketpfad}, false, stop, false);
    else if (e.Signieren) text += " " + AdHocAsync({paketpfad}, false, stop);
    // `pkcs12` is true only when a key case is set, so it must be tested before `Koffer` is
    // dereferenced.
    if (pkcs12 && Koffer->NotarDatei) text += " " + NotarisierenAsync(paketpfad, false, stop);
}

}  // namespace orvane::helfer
