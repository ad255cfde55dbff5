#include "helfer/fremdbau/Fremdpaket.h"

#include <algorithm>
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

constexpr std::uint64_t Groesstes = 524288000;

std::string ohneSchluss(const fs::path& p) {
    std::string s = fs::absolute(p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Closes a descriptor on every way out.
struct Deskriptor {
    int Fd = -1;
    ~Deskriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

void kopiereInhalt(int ein, const fs::path& ziel) {
    std::error_code f;
    fs::remove(ziel, f);
    Deskriptor aus{::open(ziel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (aus.Fd < 0) throw plattform::EinAusgabeFehler("Die Datei " + ziel.string() + " lässt sich nicht anlegen.");
    std::vector<char> puffer(81920);
    for (;;) {
        ssize_t n = ::read(ein, puffer.data(), puffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw plattform::EinAusgabeFehler("Lesen für " + ziel.string() + " schlug fehl.");
        if (n == 0) break;
        for (ssize_t weg = 0; weg < n;) {
            ssize_t w = ::write(aus.Fd, puffer.data() + weg, static_cast<std::size_t>(n - weg));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw plattform::EinAusgabeFehler("Die Datei " + ziel.string() + " lässt sich nicht schreiben.");
            weg += w;
        }
    }
}

// Every regular file below the folder (links not followed), sorted ordinally.
std::vector<fs::path> alleDateien(const fs::path& ordner) {
    std::vector<fs::path> dateien;
    for (fs::recursive_directory_iterator it(ordner), e; it != e; ++it)
        if (it->is_regular_file() && !it->is_symlink()) dateien.push_back(it->path());
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

std::string relativ(const fs::path& datei, const fs::path& wurzel) {
    std::string r = datei.lexically_relative(wurzel).generic_string();
    std::replace(r.begin(), r.end(), '\\', '/');
    return r;
}

}  // namespace

Fremdpaket::Fremdpaket(std::shared_ptr<const BauStarter> starter, Finder finde, std::string system)
    : Starter(std::move(starter)), Finde(std::move(finde)), System(std::move(system)) {}

std::string Fremdpaket::Kurz(std::string_view text) {
    return std::string(plattform::Text::Getrimmt(Mitschrift::Letzte(text, 1500)));
}

std::string Fremdpaket::LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                   const fs::path& ordner, std::stop_token stop) const {
    auto lauf = Starter->LaufeKernAsync(Finde(programm), argumente, ordner, Zeitlimit, std::nullopt, stop);
    std::string text = Koffer ? Koffer->Maske(lauf.Text) : lauf.Text;
    if (lauf.Code == 0) return text;
    throw plattform::UngueltigeOperation(fs::path(std::string(programm)).filename().string() + " endete mit " +
                                         std::to_string(lauf.Code) + ": " + Kurz(text));
}

bool Fremdpaket::IstVerweis(const fs::path& eintrag) {
    std::error_code f;
    return fs::is_symlink(fs::symlink_status(eintrag, f));
}

std::optional<fs::path> Fremdpaket::Verweis(const fs::path& pfad, const fs::path& wurzel) {
    const std::string w = ohneSchluss(wurzel);
    fs::path stufe = ohneSchluss(pfad);
    while (plattform::Text::VergleicheOhneFall(stufe.string(), w) != 0) {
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

int Fremdpaket::OeffneOhneVerweis(const fs::path& pfad, const fs::path& wurzel) {
    if (auto treffer = Verweis(pfad, fs::path(ohneSchluss(wurzel)).parent_path())) VerweisFehler(*treffer);
    int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) VerweisFehler(pfad);
        throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht öffnen: " +
                                          std::strerror(errno));
    }
    return fd;
}

void Fremdpaket::Kopiere(const fs::path& quelle, const fs::path& ziel, const std::optional<fs::path>& wurzel) {
    if (!wurzel) {
        fs::copy_file(quelle, ziel, fs::copy_options::overwrite_existing);
        return;
    }
    Deskriptor ein{OeffneOhneVerweis(quelle, *wurzel)};
    kopiereInhalt(ein.Fd, ziel);
}

std::vector<fs::path> Fremdpaket::DateienOhneVerweis(const fs::path& wurzel) {
    std::vector<fs::path> dateien;
    std::vector<fs::path> stapel{wurzel};
    while (!stapel.empty()) {
        fs::path ordner = stapel.back();
        stapel.pop_back();
        for (const auto& eintrag : fs::directory_iterator(ordner)) {
            if (IstVerweis(eintrag.path())) VerweisFehler(eintrag.path().lexically_relative(wurzel));
            if (eintrag.is_directory()) stapel.push_back(eintrag.path());
            else dateien.push_back(eintrag.path());
        }
    }
    return dateien;
}

void Fremdpaket::KopiereOrdner(const fs::path& quelle, const fs::path& ziel, bool extern_) {
    auto dateien = extern_ ? DateienOhneVerweis(quelle) : alleDateien(quelle);
    for (const auto& d : dateien) {
        fs::path nach = ziel / d.lexically_relative(quelle);
        fs::create_directories(nach.parent_path());
        Kopiere(d, nach, extern_ ? std::optional<fs::path>(quelle) : std::nullopt);
    }
}

void Fremdpaket::ZipOhneVerweis(const fs::path& ordner, const fs::path& zip) {
    auto dateien = DateienOhneVerweis(ordner);
    plattform::ArchivSchreiber schreiber(zip, plattform::ArchivFormat::Zip);
    for (const auto& d : dateien) {
        // The path is checked for links above the file; the writer opens the file itself
        // without following a link.
        Deskriptor geprueft{OeffneOhneVerweis(d, ordner)};
        schreiber.Datei(relativ(d, ordner), d);
    }
    schreiber.Schliesse();
}

std::pair<std::vector<std::string>, std::string> Fremdpaket::SchnuerenAsync(
    const modell::FremdbauEingabe* eingabe, const fs::path& ausgabe, const fs::path& paket,
    const std::optional<fs::path>& skript, std::stop_token stop, Signierkoffer* koffer) {
    if (!eingabe) throw plattform::ArgumentFehler("Die Eingabe fehlt.", "e");
    const auto& e = *eingabe;
    if (!fs::is_directory(ausgabe))
        throw plattform::UngueltigeOperation("Nach dem Bau fehlt der Ausgabeordner " +
                                             fs::path(ohneSchluss(ausgabe)).filename().string() +
                                             " (ausgabe=… angeben?).");
    if (e.Signieren && e.Schluessel && !koffer)
        throw plattform::UngueltigeOperation("Der eigene Signierschlüssel fehlt im Signierschritt.");
    Koffer = e.Signieren ? koffer : nullptr;
    std::optional<fs::path> wurzel;
    if (e.Extern) {
        const fs::path voll = ohneSchluss(ausgabe);
        if (auto treffer = Verweis(voll, voll.parent_path())) VerweisFehler(*treffer);
        if (e.Form != "dmg") DateienOhneVerweis(ausgabe);
        wurzel = ausgabe;
    }
    const bool pkcs12 = Koffer && Koffer->Art == "pkcs12";
    fs::create_directories(paket);
    std::string text;

    if (e.Signieren && pkcs12) text += EigenSignierenAsync(e, ausgabe, stop);
    else if (e.Signieren && (!e.FremderCode || System != "windows")) text += SignierenAsync(e, ausgabe, skript, stop);
    else if (e.Signieren) text += "[Fremdbau] fremder Code: Programme ohne Authenticode (nie mit unseren Schlüsseln).";
    else text += "[Fremdbau] ohne Signatur (signieren=nein).";

    const auto name = modell::Fremdbau::Paketname(e);
    const fs::path paketpfad = paket / name.value_or("");
    if (e.Form == "zip") {
        if (e.Extern) ZipOhneVerweis(ausgabe, paketpfad);
        else plattform::Archiv::PackeOrdner(ausgabe, paketpfad, plattform::ArchivFormat::Zip);
    } else if (e.Form == "tar.gz") {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        if (e.Extern) {
            auto dateien = DateienOhneVerweis(ausgabe);
            plattform::ArchivSchreiber schreiber(paketpfad, plattform::ArchivFormat::TarGz);
            for (const auto& d : dateien) {
                if (stop.stop_requested()) throw plattform::AbbruchFehler();
                Deskriptor geprueft{OeffneOhneVerweis(d, ausgabe)};
                schreiber.Datei(relativ(d, ausgabe), d);
            }
            schreiber.Schliesse();
        } else {
            plattform::Archiv::PackeOrdner(ausgabe, paketpfad, plattform::ArchivFormat::TarGz);
        }
    } else if (e.Form == "dmg") {
        DmgAsync(e, ausgabe, paketpfad, pkcs12, text, stop);
    } else if (e.Form == "pkg") {
        text += " " + PkgAsync(e, ausgabe, paketpfad, pkcs12 && System == "osx", stop);
        if (pkcs12 && System == "osx" && Koffer->NotarDatei) text += " " + NotarisierenAsync(paketpfad, true, stop);
        else if (!pkcs12 && e.Signieren)
            text += " Das .pkg selbst bleibt ohne Signatur (ad hoc geht nur für Programme; der Inhalt ist signiert).";
    } else if (e.Form == "datei") {
        fs::path quelle;
        if (e.Datei) {
            quelle = ausgabe / *e.Datei;
        } else {
            auto dateien = alleDateien(ausgabe);
            if (dateien.size() != 1)
                throw plattform::UngueltigeOperation("Die Ausgabe hat " + std::to_string(dateien.size()) +
                                                     " Dateien: datei=… angeben.");
            quelle = dateien.front();
        }
        if (!fs::is_regular_file(quelle))
            throw plattform::UngueltigeOperation(e.Datei.value_or("") + " gibt es in der Ausgabe nicht.");
        Kopiere(quelle, paket / quelle.filename(), wurzel);
    } else if (e.Form == "exe" || e.Form == "msi" || e.Form == "nupkg") {
        std::vector<fs::path> treffer;
        for (const auto& d : alleDateien(ausgabe))
            if (d.filename().string().ends_with("." + e.Form)) treffer.push_back(d);
        if (treffer.empty()) throw plattform::UngueltigeOperation("Der Bau hat keine ." + e.Form + "-Datei erzeugt.");
        for (const auto& d : treffer) Kopiere(d, paket / d.filename(), wurzel);
    } else if (e.Form == "abbild") {
        const fs::path abbild = ausgabe / name.value_or("");
        if (!name || !fs::is_regular_file(abbild))
            throw plattform::UngueltigeOperation("docker save hat kein Abbild geschrieben.");
        if (fs::exists(paketpfad)) throw plattform::EinAusgabeFehler(paketpfad.string() + " gibt es schon.");
        fs::rename(abbild, paketpfad);
    } else if (e.Form == "ordner") {
        KopiereOrdner(ausgabe, paket / e.Name, e.Extern);
    } else {
        throw plattform::UngueltigeOperation("Unbekannte Form " + e.Form + ".");
    }

    if (Koffer && Koffer->Art == "gpg") text += " " + GpgSignierenAsync(paket, stop);

    std::vector<fs::path> dateien = alleDateien(paket);
    if (dateien.empty()) throw plattform::UngueltigeOperation("Das Paket ist leer.");
    std::vector<std::string> namen;
    for (const auto& d : dateien) namen.push_back(relativ(d, paket));
    for (const auto& n : namen)
        if (!modell::Bauvorschriften::GueltigerErgebnisname(n))
            throw plattform::UngueltigeOperation("Ungültiger Dateiname im Paket: " + n +
                                                 " (nur Buchstaben, Ziffern, . _ -) – Form zip oder tar.gz wählen.");
    for (std::size_t i = 0; i < dateien.size(); ++i)
        if (fs::file_size(dateien[i]) > Groesstes)
            throw plattform::UngueltigeOperation(namen[i] + " ist grösser als " +
                                                 modell::Ablageregeln::Groesse(static_cast<std::int64_t>(Groesstes)) +
                                                 ".");
    return {namen, text};
}

void Fremdpaket::DmgAsync(const modell::FremdbauEingabe& e, const fs::path& ausgabe, const fs::path& paketpfad,
                          bool pkcs12, std::string& text, std::stop_token stop) {
    LaufeAsync("hdiutil",
               {"create", "-volname", e.Name, "-srcfolder", ausgabe.string(), "-fs", "HFS+", "-ov", "-format", "UDZO",
                paketpfad.string()},
               paketpfad.parent_path(), stop);
    if (pkcs12) text += " " + CodesignAsync({paketpfad}, false, stop, false);
    else if (e.Signieren) text += " " + AdHocAsync({paketpfad}, false, stop);
    if (pkcs12 && Koffer->NotarDatei) text += " " + NotarisierenAsync(paketpfad, false, stop);
}

}  // namespace orvane::helfer
