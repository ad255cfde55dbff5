/*
 * Installs a tool from a single download that was found beforehand, with one folder per version
 * below a root. The download lands beside the version folder, is unpacked or moved into a ".teil"
 * folder and takes its final name by a rename, so a half-finished unpack never stands under the
 * version's name. The address, checksum and version come from the stored find; nothing here looks
 * for newer ones.
 */
#include "helfer/werkzeugpflege/ArchivWeg.h"

#include <algorithm>

#include "helfer/werkzeugpflege/Geraetewege.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Geraetepflege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;
using werkzeugwege::Werkzeugarchiv;

namespace {

// Clears the ".teil" folder on every way out of InstallierenAsync, exceptions included. After
// success the folder has been renamed, so nothing is left to delete.
struct Aufraeumen {
    fs::path ordner;
    ~Aufraeumen() { Werkzeugarchiv::Weg(ordner); }
};

// Takes lower case only, so the caller lowers the text first. Empty text passes, which is why the
// length is tested as well.
bool Hex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ArchivWeg::ArchivWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string anzeige,
                     std::string programmname, std::optional<modell::Werkzeugfund> fund)
    : http_(std::move(http)),
      wurzel_(std::move(wurzel)),
      anzeige_(std::move(anzeige)),
      programmname_(std::move(programmname)),
      fund_(std::move(fund)) {}

// The program name may contain folders: "bin/tool" in version 1.2.0 gives 1.2.0/bin/tool below the
// root.
fs::path ArchivWeg::Programm(const std::string& fassung) const {
    fs::path pfad = wurzel_ / fassung;
    for (auto teil : Text::Teile(programmname_, '/')) pfad /= std::string(teil);
    return pfad;
}

std::vector<modell::WerkzeugFassung> ArchivWeg::Installiert() const {
    return Geraetewege::Fassungsordner(wurzel_, [this](const std::string& f) { return Programm(f); });
}

std::optional<std::string> ArchivWeg::NeuesteAsync(std::stop_token) const {
    return fund_ ? fund_->Fassung : std::nullopt;
}

std::string ArchivWeg::Entfernen(std::string_view fassung) const {
    return Geraetewege::Entferne(wurzel_, fassung, anzeige_);
}

bool ArchivWeg::Gepackt(std::string_view name) {
    return Text::EndetOhneFall(name, ".zip") || Text::EndetOhneFall(name, ".tar.gz") || Text::EndetOhneFall(name, ".tgz");
}

// Many archives wrap everything in one folder. If tool-1.2/ is the only entry, its contents move
// up, so tool-1.2/bin/tool becomes bin/tool. A ".app" folder stays, because there the folder
// itself is the program.
void ArchivWeg::EineStufeWeg(const fs::path& ordner) {
    std::vector<fs::path> ordnerListe;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (!e.is_directory() || e.is_symlink()) return;  // a file (or link) at the top: nothing to lift
        ordnerListe.push_back(e.path());
    }
    if (ordnerListe.size() != 1 || Text::EndetOhneFall(ordnerListe[0].filename().string(), ".app")) return;
    const fs::path stufe = ordner.string() + ".stufe";
    Werkzeugarchiv::Weg(stufe);
    // The inner folder can't take its parent's name while the parent exists, so it steps aside
    // first. fs::remove deletes only an empty folder, which `ordner` is by then.
    fs::rename(ordnerListe[0], stufe);
    fs::remove(ordner);
    fs::rename(stufe, ordner);
}

std::string ArchivWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (!fund_ || !fund_->Fassung || !fund_->Download)
        throw plattform::UngueltigeOperation(anzeige_ + ": noch kein Download bekannt (der Steuerhof prüft die Quellen "
                                                        "einmal am Tag).");
    const std::string v = *fund_->Fassung;
    if (fassung != "neueste" && !modell::Werkzeugpflege::Passt(v, fassung))
        throw plattform::UngueltigeOperation(anzeige_ + " gibt es nur in der neuesten Fassung (" + v + ").");
    Geraetewege::PruefeFassung(v);
    const std::string& adresse = *fund_->Download;
    if (!Geraetewege::Erlaubt(adresse))
        throw plattform::UngueltigeOperation(anzeige_ + ": " + adresse + " ist kein erlaubter Server.");
    const std::string summe = Text::Klein(Text::Getrimmt(fund_->Pruefsumme.value_or("")));
    plattform::HashArt art = plattform::HashArt::Sha256;
    // A SHA-512 sum has 128 hex digits and a SHA-256 sum 64, so the length selects the algorithm.
    // A missing sum becomes empty text and ends in the exception.
    if (summe.size() == 128 && Hex(summe)) art = plattform::HashArt::Sha512;
    else if (summe.size() != 64 || !Hex(summe))
        throw plattform::UngueltigeOperation(anzeige_ + ": keine gültige Prüfsumme bekannt – nichts installiert.");

    const fs::path ziel = wurzel_ / v;
    std::error_code fehler;
    // The folder alone is not enough: one without the program in it is installed again and
    // replaced further down.
    if (fs::exists(ziel, fehler) && fs::is_regular_file(Programm(v), fehler))
        return anzeige_ + " " + v + " ist schon installiert (" + ziel.string() + ").";
    fs::create_directories(wurzel_);
    const fs::path teil = ziel.string() + ".teil";
    Werkzeugarchiv::Weg(teil);
    Aufraeumen aufraeumen{teil};
    std::string name = modell::Geraetepflege::Dateiname(adresse).value_or("");
    // Only the last segment counts, and it must stay a plain file name beside the version.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        name = "archiv";
    // "tool.tgz" has 8 characters; the first 4 are kept, which gives "tool.tar.gz".
    if (Text::EndetOhneFall(name, ".tgz")) name = name.substr(0, name.size() - 4) + ".tar.gz";
    const fs::path datei = ziel.string() + ".laden-" + name;
    auto geladen = Werkzeugarchiv::LadeAsync(*http_, adresse, datei, art, summe, stop);
    if (Gepackt(name)) {
        try {
            Werkzeugarchiv::Entpacke(geladen, teil, false, false);
        } catch (...) {
            fs::remove(geladen, fehler);
            throw;
        }
        fs::remove(geladen, fehler);
        EineStufeWeg(teil);
    } else {
        fs::path programm = teil;
        for (auto stueck : Text::Teile(programmname_, '/')) programm /= std::string(stueck);
        // A program path with folders needs them inside the unpack folder.
        fs::create_directories(programm.parent_path());
        fs::rename(geladen, programm);
        fs::permissions(programm, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, fehler);
        // No lifting here: the folders are the program's own path, not an archive's wrapper.
    }
    // A rename can't replace a folder that still has contents, so an older one goes first, and
    // only once the new one is complete.
    Werkzeugarchiv::Weg(ziel);
    fs::rename(teil, ziel);
    if (!fs::is_regular_file(Programm(v), fehler))
        throw plattform::UngueltigeOperation(anzeige_ + " " + v + ": im Archiv fehlt " + programmname_ +
                                             " – der Katalog muss berichtigt werden.");
    return anzeige_ + " " + v + " installiert nach " + ziel.string() + " (Aufruf: " + Programm(v).string() + ").";
}

}  // namespace orvane::helfer
