#include "helfer/werkzeugwege/PythonWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

#include <algorithm>

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

PythonWeg::PythonWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name,
                     std::optional<std::string> ziel, bool nuget)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)), ziel_(std::move(ziel)), nuget_(nuget) {}

std::string PythonWeg::NugetPaket(std::string_view arch) { return arch == "arm64" ? "pythonarm64" : "python"; }

fs::path PythonWeg::Programm(std::string_view fassung) const {
    const fs::path ordner = Wurzel() / std::string(fassung);
    return nuget_ ? ordner / "tools" / "python.exe" : ordner / "bin" / "python3";
}

std::optional<std::string> PythonWeg::Waehle(const std::vector<std::string>& alle, std::string_view fassung) {
    std::vector<std::string> kandidaten;
    for (const auto& v : alle)
        if (plattform::Text::Teile(v, '.').size() == 3 &&
            std::all_of(v.begin(), v.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
            v.find("..") == std::string::npos && !v.starts_with('.') && !v.ends_with('.'))
            kandidaten.push_back(v);
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const std::string& a, const std::string& b) { return modell::Werkzeugpflege::Neuer(a, b); });
    if (fassung == "neueste") {
        if (kandidaten.empty()) return std::nullopt;
        return kandidaten.front();
    }
    if (std::find(alle.begin(), alle.end(), fassung) != alle.end()) return std::string(fassung);
    const std::string praefix = std::string(fassung) + ".";
    for (const auto& v : kandidaten)
        if (v.starts_with(praefix)) return v;
    return std::nullopt;
}

std::string PythonWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    return nuget_ ? NugetAsync(fassung, stop) : StandaloneAsync(fassung, stop);
}

std::string PythonWeg::NugetAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string paket = NugetPaket(Werkzeugplattform::Arch());
    const std::string dienst = Https(Werkzeugarchiv::Hosts().NuGet);
    const auto index = JsonAsync(dienst + "/v3-flatcontainer/" + paket + "/index.json", stop);
    std::vector<std::string> versionen;
    for (const auto& v : Herstellerdaten::PflichtListe(index, "versions"))
        versionen.push_back(v.is_string() ? v.get<std::string>() : std::string());
    const auto w = Waehle(versionen, fassung);
    if (!w)
        throw plattform::UngueltigeOperation("Python " + std::string(fassung) + " gibt es auf NuGet (" + paket +
                                             ") nicht.");
    const auto blatt = JsonAsync(dienst + "/v3/registration5-semver1/" + paket + "/" + *w + ".json", stop);
    const auto katalog = Herstellerdaten::Text(blatt, "catalogEntry");
    if (!katalog) throw plattform::UngueltigeOperation("Python " + *w + ": kein Katalogeintrag auf NuGet.");
    const auto eintrag = JsonAsync(*katalog, stop);
    const auto hash = Herstellerdaten::Text(eintrag, "packageHash");
    if (Herstellerdaten::Text(eintrag, "packageHashAlgorithm") != "SHA512" || !hash)
        throw plattform::UngueltigeOperation("Python " + *w + ": keine SHA-512 auf NuGet.");
    std::string hex;
    try {
        static constexpr char Ziffern[] = "0123456789abcdef";
        for (const auto b : plattform::Base64::Dekodiere(*hash)) {
            hex += Ziffern[b >> 4];
            hex += Ziffern[b & 15];
        }
    } catch (const plattform::FormatFehler&) {
        throw plattform::UngueltigeOperation("Python " + *w + ": keine SHA-512 auf NuGet.");
    }
    const std::string datei = paket + "." + *w;
    return LadeUndEntpackeAsync(
        *w, {.Name = datei + ".zip", .Url = dienst + "/v3-flatcontainer/" + paket + "/" + *w + "/" + datei + ".nupkg", .Hash = hex},
        plattform::HashArt::Sha512, false, stop);
}

std::string PythonWeg::StandaloneAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string ziel = ziel_.value_or("");
    const auto liste = JsonAsync(Https(Werkzeugarchiv::Hosts().GitHubApi) +
                                     "/repos/astral-sh/python-build-standalone/releases?per_page=10",
                                 stop);
    Herstellerdaten::PruefeListe(liste);
    const std::string endung = "-" + ziel + "-install_only.tar.gz";
    for (const auto& release : liste) {
        if (Herstellerdaten::Wahr(release, "prerelease") == true) continue;
        std::vector<std::pair<std::string, const plattform::JsonWert*>> kandidaten;
        if (const auto* assets = Herstellerdaten::Liste(release, "assets"))
            for (const auto& a : *assets) {
                const std::string name = Herstellerdaten::TextOderLeer(a, "name");
                if (!name.starts_with("cpython-") || !name.ends_with(endung)) continue;
                const auto plus = name.find('+');
                if (plus == std::string::npos)
                    throw plattform::ArgumentFehler("Der Name " + name + " enthält kein „+“.");
                kandidaten.emplace_back(name.substr(8, plus - 8), &a);
            }
        std::vector<std::string> versionen;
        for (const auto& [v, _] : kandidaten) versionen.push_back(v);
        const auto w = Waehle(versionen, fassung);
        if (!w) continue;
        const auto* archiv = std::find_if(kandidaten.begin(), kandidaten.end(), [&](const auto& k) { return k.first == *w; })->second;
        const std::string name = Herstellerdaten::TextOderLeer(*archiv, "name");
        std::optional<std::string> hash = GitHubRelease::Digest(*archiv);
        if (!hash)
            if (const auto* summen = GitHubRelease::Asset(release, [](const std::string& n) { return n == "SHA256SUMS"; }))
                hash = PowerShellWeg::HashAus(TextAsync(Herstellerdaten::TextOderLeer(*summen, "browser_download_url"), stop),
                                              name);
        if (!hash) throw plattform::UngueltigeOperation("Python " + *w + ": keine Prüfsumme für " + name + ".");
        return LadeUndEntpackeAsync(
            *w, {.Name = name, .Url = Herstellerdaten::TextOderLeer(*archiv, "browser_download_url"), .Hash = *hash},
            plattform::HashArt::Sha256, true, stop);
    }
    throw plattform::UngueltigeOperation("Python " + std::string(fassung) +
                                         " gibt es in den letzten Releases von python-build-standalone für " + ziel +
                                         " nicht.");
}

}  // namespace orvane::werkzeugwege
