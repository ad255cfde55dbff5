#include "helfer/werkzeugwege/RustWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;
using plattform::Text;

RustWeg::RustWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name, std::string ziel)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)), ziel_(std::move(ziel)) {}

fs::path RustWeg::Programm(std::string_view fassung) const {
    return Wurzel() / std::string(fassung) / "bin" /
           (ziel_.find("windows") != std::string::npos ? "rustc.exe" : "rustc");
}

void RustWeg::Zusammenfuehren(const fs::path& teil) {
    const fs::path sammel = teil / "_";
    std::vector<std::string> komponenten;
    const std::string liste =
        fs::is_regular_file(teil / "components") ? plattform::Datei::LiesText(teil / "components") : std::string();
    for (const auto zeile : Text::Teile(liste, '\n'))
            if (const auto name = Text::Getrimmt(zeile); !name.empty()) komponenten.emplace_back(name);
    for (const auto& name : komponenten) {
        // A component name comes from the archive: it must name a folder directly inside.
        if (name == "." || name == ".." || name == "_" || name.find_first_of("/\\") != std::string::npos) continue;
        if (fs::is_directory(fs::symlink_status(teil / name))) Werkzeugarchiv::Zusammenfuehren(teil / name, sammel);
    }
    fs::create_directories(sammel);
    for (const auto& eintrag : fs::directory_iterator(teil))
        if (eintrag.path().filename() != "_") fs::remove_all(eintrag.path());
    for (const auto& eintrag : fs::directory_iterator(sammel)) fs::rename(eintrag.path(), teil / eintrag.path().filename());
    fs::remove(sammel);
}

std::string RustWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    std::string v(fassung);
    if (fassung == "neueste" || Text::Teile(fassung, '.').size() <= 2) {
        const auto liste =
            JsonAsync(Https(Werkzeugarchiv::Hosts().GitHubApi) + "/repos/rust-lang/rust/releases?per_page=30", stop);
        Herstellerdaten::PruefeListe(liste);
        std::optional<std::string> gefunden;
        const std::string praefix = std::string(fassung) + ".";
        for (const auto& release : liste) {
            if (Herstellerdaten::Wahr(release, "prerelease") == true) continue;
            const std::string tag = Herstellerdaten::TextOderLeer(release, "tag_name");
            if (!modell::Werkzeugpflege::GueltigeFassung(tag) || tag == "neueste") continue;
            if (fassung == "neueste" || tag.starts_with(praefix)) {
                gefunden = tag;
                break;
            }
        }
        if (!gefunden) throw plattform::UngueltigeOperation("Rust " + std::string(fassung) + " gibt es nicht.");
        v = *gefunden;
    }
    const std::string name = "rust-" + v + "-" + ziel_ + ".tar.gz";
    const std::string url = Https(Werkzeugarchiv::Hosts().Rust) + "/dist/" + name;
    const std::string summe = TextAsync(url + ".sha256", stop);
    std::string hash;
    for (const auto wort : Text::Teile(summe, ' '))
        if (const auto w = Text::Getrimmt(wort); !w.empty()) {
            hash = std::string(w);
            break;
        }
    return LadeUndEntpackeAsync(v, {.Name = name, .Url = url, .Hash = hash}, plattform::HashArt::Sha256, true, stop,
                                &RustWeg::Zusammenfuehren);
}

}  // namespace orvane::werkzeugwege
