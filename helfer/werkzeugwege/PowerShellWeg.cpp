#include "helfer/werkzeugwege/PowerShellWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

#include <algorithm>
#include <cctype>

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;
using plattform::Text;

PowerShellWeg::PowerShellWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string rid)
    : OrdnerWeg(std::move(http), std::move(wurzel), "PowerShell"), rid_(std::move(rid)) {}

bool PowerShellWeg::Windows() const { return rid_.starts_with("win"); }

fs::path PowerShellWeg::Programm(std::string_view fassung) const {
    return Wurzel() / std::string(fassung) / (Windows() ? "pwsh.exe" : "pwsh");
}

std::optional<std::string> PowerShellWeg::HashAus(std::string_view text, std::string_view dateiname) {
    for (const auto zeile : Text::Teile(text, '\n')) {
        std::vector<std::string_view> stuecke;
        std::string_view rest = Text::Getrimmt(zeile);
        while (!rest.empty()) {
            const auto anfang = rest.find_first_not_of(" \t");
            if (anfang == std::string_view::npos) break;
            rest.remove_prefix(anfang);
            const auto ende = std::min(rest.find_first_of(" \t"), rest.size());
            std::string_view stueck = rest.substr(0, ende);
            rest.remove_prefix(ende);
            while (stueck.starts_with('*')) stueck.remove_prefix(1);
            if (!stueck.empty()) stuecke.push_back(stueck);
        }
        const bool nennt = std::any_of(stuecke.begin(), stuecke.end(),
                                       [&](std::string_view s) { return Text::GleichOhneFall(s, dateiname); });
        if (!nennt) continue;
        for (const auto s : stuecke)
            if (s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
                return Text::Klein(s);
        return std::nullopt;
    }
    return std::nullopt;
}

std::pair<std::string, Archivdatei> PowerShellWeg::AufloesenAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string api = Https(Werkzeugarchiv::Hosts().GitHubApi) + "/repos/PowerShell/PowerShell/releases";
    const std::string gewuenscht(fassung);
    const auto teile = Text::Teile(gewuenscht, '.').size();
    const std::string url = gewuenscht == "neueste" ? api + "/latest"
                            : teile < 3             ? api + "?per_page=50"
                                                    : api + "/tags/v" + gewuenscht;
    const auto antwort = JsonAsync(url, stop);
    const plattform::JsonWert* release = &antwort;
    if (antwort.is_array()) {
        release = GitHubRelease::Erste(antwort, "v" + gewuenscht + ".",
                                       [](const auto& r) { return Herstellerdaten::Wahr(r, "prerelease") == false; });
        if (release == nullptr)
            throw plattform::UngueltigeOperation("PowerShell " + gewuenscht + " gibt es bei GitHub nicht (stabil).");
    }
    const std::string v = GitHubRelease::Fassung(*release);
    if (!modell::Werkzeugpflege::GueltigeFassung(v) || v == "neueste")
        throw plattform::UngueltigeOperation("PowerShell " + gewuenscht + ": unbekannte Fassung „" + v + "“.");
    const std::string name = "powershell-" + v + "-" + rid_ + (Windows() ? ".zip" : ".tar.gz");
    const auto* archiv = GitHubRelease::Asset(*release, [&](const std::string& n) { return Text::GleichOhneFall(n, name); });
    if (archiv == nullptr)
        throw plattform::UngueltigeOperation("PowerShell " + v + " gibt es bei GitHub nicht als " + name + ".");
    std::optional<std::string> hash = GitHubRelease::Digest(*archiv);
    if (!hash)
        if (const auto* liste = GitHubRelease::Asset(*release, [](const std::string& n) { return n == "hashes.sha256"; }))
            hash = HashAus(TextAsync(Herstellerdaten::TextOderLeer(*liste, "browser_download_url"), stop), name);
    if (!hash) throw plattform::UngueltigeOperation("PowerShell " + v + ": keine Prüfsumme für " + name + ".");
    return {v, {.Name = name, .Url = Herstellerdaten::TextOderLeer(*archiv, "browser_download_url"), .Hash = *hash}};
}

std::string PowerShellWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    const auto [v, archiv] = AufloesenAsync(fassung, stop);
    return LadeUndEntpackeAsync(v, archiv, plattform::HashArt::Sha256, false, stop);
}

}  // namespace orvane::werkzeugwege
