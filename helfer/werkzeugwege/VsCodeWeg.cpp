/*
 * Asks the VS Code update service for a build and installs the archive it names. ziel_ steers the
 * whole path: it goes into the request addresses, and its prefix decides the archive layout, the
 * launcher path and an extra folder on Windows. The JSON answer supplies version, address and
 * digest; the version must be valid and the other two present before the download starts.
 */
#include "helfer/werkzeugwege/VsCodeWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

// ziel must be a word of the form Plattform returns: the methods test for the prefixes "win32" and
// "darwin" and treat anything else as Linux.
VsCodeWeg::VsCodeWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name, std::string ziel)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)), ziel_(std::move(ziel)) {}

std::string VsCodeWeg::Plattform(std::string_view system, std::string_view arch) {
    // Any processor word other than "arm64" counts as x64, so "linux" with "x86" gives
    // "linux-x64".
    const std::string cpu = arch == "arm64" ? "arm64" : "x64";
    if (system == "windows") return "win32-" + cpu + "-archive";
    if (system == "macos") return "darwin-" + cpu;
    return "linux-" + cpu;
}

fs::path VsCodeWeg::Programm(std::string_view fassung) const {
    const fs::path ordner = Wurzel() / std::string(fassung);
    if (ziel_.starts_with("win32")) return ordner / "bin" / "code.cmd";
    if (ziel_.starts_with("darwin"))
        return ordner / "Visual Studio Code.app" / "Contents" / "Resources" / "app" / "bin" / "code";
    return ordner / "bin" / "code";
}

std::optional<std::string> VsCodeWeg::NeuesteAsync(std::stop_token stop) const {
    const auto antwort =
        JsonAsync(Https(Werkzeugarchiv::Hosts().VsCodeUpdate) + "/api/update/" + ziel_ + "/stable/latest", stop);
    // productVersion comes first; name is the fallback when the answer lacks it.
    if (auto v = Herstellerdaten::Text(antwort, "productVersion")) return v;
    return Herstellerdaten::Text(antwort, "name");
}

std::string VsCodeWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    const std::string dienst = Https(Werkzeugarchiv::Hosts().VsCodeUpdate);
    // "neueste" asks for the latest build; a fixed version such as 1.90.0 on linux-x64 asks
    // /api/versions/1.90.0/linux-x64/stable.
    const auto antwort = JsonAsync(fassung == "neueste"
                                       ? dienst + "/api/update/" + ziel_ + "/stable/latest"
                                       : dienst + "/api/versions/" + std::string(fassung) + "/" + ziel_ + "/stable",
                                   stop);
    const std::string v = Herstellerdaten::Text(antwort, "productVersion")
                              .value_or(Herstellerdaten::TextOderLeer(antwort, "name"));
    // From here on v, the version the service reports, counts instead of the requested word.
    // "neueste" is a request word and must not become an installed version.
    if (!modell::Werkzeugpflege::GueltigeFassung(v) || v == "neueste")
        throw plattform::UngueltigeOperation("VS Code " + std::string(fassung) + ": unbekannte Fassung „" + v + "“.");
    const auto url = Herstellerdaten::Text(antwort, "url");
    if (!url) throw plattform::UngueltigeOperation("VS Code " + v + ": kein Archiv für " + ziel_ + ".");
    const auto hash = Herstellerdaten::Text(antwort, "sha256hash");
    if (!hash) throw plattform::UngueltigeOperation("VS Code " + v + ": keine Prüfsumme.");
    // Programm relies on the same two prefixes for its paths, so change both together.
    const bool ungepackt = ziel_.starts_with("win32") || ziel_.starts_with("darwin");
    const std::string name = plattform::Text::EndetOhneFall(*url, ".zip") || ungepackt ? "vscode.zip" : "vscode.tar.gz";
    return LadeUndEntpackeAsync(v, {.Name = name, .Url = *url, .Hash = *hash}, plattform::HashArt::Sha256, !ungepackt,
                                stop, [&](const fs::path& teil) {
                                    // A "data" folder beside the program switches VS Code to
                                    // portable mode, which keeps settings and extensions inside
                                    // it.
                                    if (ziel_.starts_with("win32")) fs::create_directories(teil / "data");
                                });
}

}  // namespace orvane::werkzeugwege
