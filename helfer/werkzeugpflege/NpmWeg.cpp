/*
 * Installs npm packages side by side, one folder per version, and reads the installed versions
 * back from those folders. An installation settles the version, finds node and npm, fills a
 * ".teil" folder and renames it only after npm has succeeded, so that an interrupted run is not
 * listed as a version. The folder layout in Programm is the link between installing and listing:
 * both rely on it to find the program.
 */
#include "helfer/werkzeugpflege/NpmWeg.h"

#include "helfer/werkzeugpflege/Geraetewege.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Geraetepflege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using werkzeugwege::Werkzeugarchiv;

namespace {

// Removes the temporary install target however the installation ends.
struct Aufraeumen {
    fs::path ordner;
    // Covers the exits by exception too. After a successful rename, nothing is left at this path.
    ~Aufraeumen() { Werkzeugarchiv::Weg(ordner); }
};

}  // namespace

NpmWeg::NpmWeg(ProzessLaeufer starter, fs::path wurzel, std::string paket, std::string programmname,
               std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows)
    : Paketweg(std::move(starter), std::move(wurzel), std::move(paket), std::move(programmname), std::move(fund),
               std::move(finder), windows) {}

fs::path NpmWeg::Programm(const std::string& fassung) const {
    // Follows the layout npm gives a global prefix: on Windows the ".cmd" starter sits in the
    // prefix itself, elsewhere the program is in "bin". Has to match what "--prefix" produces in
    // InstallierenAsync.
    return windows_ ? wurzel_ / fassung / (programmname_ + ".cmd") : wurzel_ / fassung / "bin" / programmname_;
}

std::vector<modell::WerkzeugFassung> NpmWeg::Installiert() const {
    return Geraetewege::Fassungsordner(wurzel_, [this](const std::string& f) { return Programm(f); });
}

std::optional<std::string> NpmWeg::NeuesteAsync(std::stop_token) const {
    // Asks no server: the answer is the version the catalogue found, or none.
    return fund_ ? fund_->Fassung : std::nullopt;
}

std::string NpmWeg::Entfernen(std::string_view fassung) const { return Geraetewege::Entferne(wurzel_, fassung, paket_); }

std::pair<fs::path, fs::path> NpmWeg::NodeUndNpm() const {
    fs::path node = Geraetewege::Gefunden(finder_, "node");
    std::error_code fehler;
    // Gefunden falls back to the bare name "node" when nothing is found. That is not an absolute
    // path, so it ends here as well.
    if (!node.is_absolute() || !fs::is_regular_file(node, fehler))
        throw plattform::UngueltigeOperation("Node.js fehlt auf diesem Gerät – zuerst Node.js zuweisen und aktivieren.");
    // npm is looked for relative to node, so links have to be resolved first. A link to
    // "/opt/node/bin/node" then leads to "/opt/node/lib/node_modules/npm/bin/npm-cli.js".
    node = fs::canonical(node);
    // Windows keeps npm beside node; a POSIX prefix has it in lib/, Debian's package in /usr/share.
    std::vector<fs::path> kandidaten;
    if (windows_) {
        kandidaten.push_back(node.parent_path() / "node_modules" / "npm" / "bin" / "npm-cli.js");
    } else {
        kandidaten.push_back(node.parent_path().parent_path() / "lib" / "node_modules" / "npm" / "bin" / "npm-cli.js");
        kandidaten.push_back("/usr/share/nodejs/npm/bin/npm-cli.js");
    }
    for (const auto& k : kandidaten)
        if (fs::is_regular_file(k, fehler)) return {node, k};
    throw plattform::UngueltigeOperation("npm fehlt neben " + node.string() + " (" + kandidaten.front().string() + ").");
}

std::string NpmWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string v = Geraetewege::Genau(fassung, fund_, paket_);
    Geraetewege::PruefeFassung(v);
    std::error_code fehler;
    // An installed version is reported without starting npm, and even without node being present.
    if (fs::is_directory(wurzel_ / v, fehler) && fs::is_regular_file(Programm(v), fehler))
        return paket_ + " " + v + " ist schon installiert (" + Programm(v).string() + ").";
    const auto [node, npm] = NodeUndNpm();
    fs::create_directories(wurzel_);
    // Lies in the same root as the final folder, so the rename below stays within one directory.
    // Remains of an earlier run are cleared before npm starts.
    const fs::path teil = wurzel_ / (v + ".teil");
    Werkzeugarchiv::Weg(teil);
    Aufraeumen aufraeumen{teil};
    // Starts node with npm's script as its first argument, so no shell and no npm starter script
    // is involved.
    auto aus = starter_(node.string(),
                        {npm.string(), "install", "-g", "--prefix", teil.string(), "--no-fund", "--no-audit",
                         "--loglevel=error", paket_ + "@" + v},
                        wurzel_, stop);
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation("npm install " + paket_ + "@" + v + " endete mit " +
                                             std::to_string(aus.Code) + ".\n" + Geraetewege::Kurz(aus.Text));
    // The requested text may be less exact than what npm installs: a request for "1.2" can yield
    // "1.2.3", and the folder then takes that name. Without a readable valid version in
    // package.json, the requested text stays.
    std::string echt = v;
    const fs::path paketdatei = (windows_ ? teil : teil / "lib") / "node_modules" / paket_ / "package.json";
    if (fs::exists(paketdatei, fehler)) {
        auto json = plattform::Json::Lies(plattform::Datei::LiesText(paketdatei));
        if (auto gelesen = modell::Geraetepflege::JsonPfad(json, "version");
            gelesen && modell::Werkzeugpflege::GueltigeFassung(*gelesen) && *gelesen != "neueste")
            echt = *gelesen;
    }
    const fs::path ziel = wurzel_ / echt;
    // If the reported version is already there, the existing folder is kept and the new one
    // dropped.
    if (fs::exists(ziel, fehler)) Werkzeugarchiv::Weg(teil);
    else fs::rename(teil, ziel);
    // Checked at the final place, so success is reported only when the program can be found where
    // Installiert looks for it.
    if (!fs::is_regular_file(Programm(echt), fehler))
        throw plattform::UngueltigeOperation(paket_ + " " + echt + ": nach der Installation fehlt " +
                                             Programm(echt).string() + ".");
    return paket_ + " " + echt + " installiert nach " + ziel.string() + " (Aufruf: " + Programm(echt).string() + ").";
}

}  // namespace orvane::helfer
