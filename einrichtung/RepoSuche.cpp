#include "einrichtung/RepoSuche.h"

#include <fstream>
#include <set>
#include <system_error>

#include "einrichtung/Systemart.h"
#include "modell/arbeit/Projektname.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

bool istOrdner(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_directory(pfad, fehler);
}

bool istDatei(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(pfad, fehler);
}

// The file's lines without their line ends; none for a file that cannot be opened.
std::vector<std::string> zeilen(const fs::path& datei) {
    std::vector<std::string> ergebnis;
    std::ifstream ein(datei, std::ios::binary);
    std::string zeile;
    while (std::getline(ein, zeile)) ergebnis.push_back(std::move(zeile));
    return ergebnis;
}

// `relativ` resolved against `basis` to a full path without "." and ".." and without a trailing
// separator.
std::string voll(const fs::path& basis, std::string_view relativ) {
    std::error_code fehler;
    auto pfad = fs::absolute(basis / fs::path(std::string(relativ)), fehler);
    if (fehler) pfad = basis / fs::path(std::string(relativ));
    pfad = pfad.lexically_normal();
    if (!pfad.has_filename() && pfad.has_relative_path()) pfad = pfad.parent_path();
    return pfad.string();
}

}  // namespace

std::vector<std::string> RepoSuche::StandardWurzeln(int systemart, const std::string& heim) {
    const fs::path h(heim);
    std::vector<std::string> wurzeln{heim, (h / "source" / "repos").string(), (h / "Documents" / "GitHub").string(),
                                     (h / "src").string(), (h / "GitHub").string()};
    // Fixed drives exist only on Windows; a build for another system lists none of them.
    (void)systemart;
    return wurzeln;
}

Ordnerebenen RepoSuche::Ebenen(const std::string& ordner, int tiefe) { return Ordnerebenen(ordner, tiefe); }

std::map<std::string, std::string> RepoSuche::Vorschlaege(const std::vector<std::string>& projekte,
                                                          const std::vector<std::string>& wurzeln,
                                                          const OriginLeser& originVon) {
    if (!originVon) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "originVon");
    // Upper-cased name -> the name as given; the first spelling wins.
    std::map<std::string, std::string> gesucht;
    for (const auto& p : projekte) gesucht.emplace(Text::Gross(p), p);
    std::map<std::string, std::string> ergebnis;
    for (const auto& wurzel : wurzeln) {
        if (ergebnis.size() == gesucht.size()) break;
        if (!istOrdner(wurzel)) continue;
        auto lauf = Ebenen(wurzel, 2);
        while (ergebnis.size() < gesucht.size()) {
            const auto ordner = lauf.Naechster();
            if (!ordner) break;
            std::error_code fehler;
            if (!fs::exists(fs::path(*ordner) / ".git", fehler)) continue;
            const auto name = modell::Projektname::AusRemote(originVon(*ordner));
            if (!name) continue;
            const auto treffer = gesucht.find(Text::Gross(*name));
            if (treffer != gesucht.end()) ergebnis.emplace(treffer->second, *ordner);
        }
    }
    return ergebnis;
}

std::optional<std::string> RepoSuche::GitOrdner(const std::string& ordner) {
    const fs::path git = fs::path(ordner) / ".git";
    if (istOrdner(git)) return git.string();
    if (!istDatei(git)) return std::nullopt;
    // A linked worktree: ".git" names its own git folder, whose "commondir" names the shared one.
    std::optional<std::string> eigen;
    for (const auto& zeile : zeilen(git)) {
        if (zeile.rfind("gitdir:", 0) != 0) continue;
        eigen = voll(ordner, Text::Getrimmt(std::string_view(zeile).substr(7)));
        break;
    }
    if (!eigen) return std::nullopt;
    const fs::path gemeinsam = fs::path(*eigen) / "commondir";
    if (!istDatei(gemeinsam)) return eigen;
    try {
        return voll(*eigen, Text::Getrimmt(plattform::Datei::LiesText(gemeinsam)));
    } catch (const plattform::EinAusgabeFehler&) {
        return eigen;
    }
}

std::optional<std::string> RepoSuche::Origin(const std::string& ordner) {
    const auto git = GitOrdner(ordner);
    if (!git) return std::nullopt;
    const fs::path konfiguration = fs::path(*git) / "config";
    if (!istDatei(konfiguration)) return std::nullopt;
    bool imOrigin = false;
    for (const auto& roh : zeilen(konfiguration)) {
        const auto zeile = Text::Getrimmt(roh);
        if (zeile.starts_with("[")) {
            imOrigin = zeile == "[remote \"origin\"]";
            continue;
        }
        if (!imOrigin || !zeile.starts_with("url")) continue;
        const auto gleich = zeile.find('=');
        if (gleich == std::string_view::npos) continue;
        return std::string(Text::Getrimmt(zeile.substr(gleich + 1)));
    }
    return std::nullopt;
}

std::vector<std::string> RepoSuche::Vorschriften(const std::vector<std::string>& repoOrdner, const TextLeser& leser) {
    const std::string_view system = modell::Bauvorschriften::EigenesSystem();
    std::vector<std::string> namen;
    std::set<std::string> gesehen;
    for (const auto& ordner : repoOrdner) {
        std::optional<std::string> text = leser ? leser(ordner) : AusOrigin(ordner);
        try {
            if (Text::IstNullOderLeer(text)) {
                const fs::path datei = fs::path(ordner) / modell::Bauvorschriften::Dateiname;
                if (!istDatei(datei)) continue;
                text = plattform::Datei::LiesText(datei);
            }
            for (const auto& regel : modell::Bauvorschriften::Lies(*text)) {
                if (regel.System == system && gesehen.insert(regel.Name).second) namen.push_back(regel.Name);
            }
        } catch (const plattform::UngueltigeDaten&) {
            // A refused rule file leaves the repository out.
        } catch (const plattform::JsonFehler&) {
            // So does one that is no JSON: one broken repository must not take the page down.
        } catch (const plattform::EinAusgabeFehler&) {
            // And one that cannot be read.
        }
    }
    return namen;
}

std::optional<std::string> RepoSuche::AusOrigin(const std::string& ordner) {
    try {
        const auto ergebnis = plattform::Prozess::Laufe(plattform::ProzessAufruf{
            .Programm = "git",
            .Argumente = {"-C", ordner, "show", std::string("origin/HEAD:") + std::string(modell::Bauvorschriften::Dateiname)},
            .Zeitlimit = std::chrono::milliseconds(GitFristMs),
            // git show leaves nothing behind; the search for leftovers in the process table would
            // cost more than git itself, once per repository. The time limit still ends the tree.
            .NachEnde = plattform::Nachlauf::Belassen,
        });
        if (ergebnis.ZeitUeberschritten || ergebnis.Code != 0 || ergebnis.Ausgabe.empty()) return std::nullopt;
        return ergebnis.Ausgabe;
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;
    } catch (const plattform::UngueltigeOperation&) {
        return std::nullopt;
    }
}

}  // namespace orvane::einrichtung
