/*
 * Installs CMake from its GitHub releases into one folder per version. InstallierenAsync turns the
 * wish into a release, picks the archive whose name fits endung_, obtains a SHA-256 digest and
 * leaves download and unpacking to the base class. Programm names the executable within such a
 * folder, whose layout depends on the same endung_.
 */
#include "helfer/werkzeugwege/CMakeWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

CMakeWeg::CMakeWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name, std::string endung)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)), endung_(std::move(endung)) {}

fs::path CMakeWeg::Programm(std::string_view fassung) const {
    const fs::path ordner = Wurzel() / std::string(fassung);
    if (endung_.starts_with("macos")) return ordner / "CMake.app" / "Contents" / "bin" / "cmake";
    if (endung_.starts_with("windows")) return ordner / "bin" / "cmake.exe";
    return ordner / "bin" / "cmake";
}

std::string CMakeWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    // Comes before the first request, so a version that SchonDa reports needs no network.
    if (auto da = SchonDa(fassung)) return *da;
    const std::string gewuenscht(fassung);
    const std::string api = Https(Werkzeugarchiv::Hosts().GitHubApi) + "/repos/Kitware/CMake/releases";
    // "neueste" asks for the latest release, "3.30" has fewer than three parts and fetches a list
    // to choose from, and "3.30.2" goes straight to the tag v3.30.2.
    const std::string url = gewuenscht == "neueste"                                   ? api + "/latest"
                            : plattform::Text::Teile(gewuenscht, '.').size() < 3 ? api + "?per_page=50"
                                                                                      : api + "/tags/v" + gewuenscht;
    const auto antwort = JsonAsync(url, stop);
    const plattform::JsonWert* release = &antwort;
    // Only the list request answers with an array. The closing dot matters: 3.3 becomes "v3.3.",
    // which v3.30.1 does not begin with. Prereleases are passed over here.
    if (antwort.is_array()) {
        release = GitHubRelease::Erste(antwort, "v" + gewuenscht + ".",
                                       [](const auto& r) { return Herstellerdaten::Wahr(r, "prerelease") != true; });
        if (release == nullptr) throw plattform::UngueltigeOperation("CMake " + gewuenscht + " gibt es nicht.");
    }
    const std::string v = GitHubRelease::Fassung(*release);
    const std::string name = "cmake-" + v + "-" + endung_;
    const auto* archiv = GitHubRelease::Asset(*release, [&](const std::string& n) { return n == name; });
    if (archiv == nullptr) throw plattform::UngueltigeOperation("CMake " + v + " gibt es nicht als " + name + ".");
    std::optional<std::string> hash = GitHubRelease::Digest(*archiv);
    const std::string listenname = "cmake-" + v + "-SHA-256.txt";
    // The digest attached to the asset comes first; the checksum list of the same release is
    // fetched only if that is absent. With neither, the method stops before it downloads the
    // archive.
    if (!hash)
        if (const auto* liste = GitHubRelease::Asset(*release, [&](const std::string& n) { return n == listenname; }))
            hash = PowerShellWeg::HashAus(TextAsync(Herstellerdaten::TextOderLeer(*liste, "browser_download_url"), stop),
                                          name);
    if (!hash) throw plattform::UngueltigeOperation("CMake " + v + ": keine Prüfsumme.");
    return LadeUndEntpackeAsync(
        v, {.Name = name, .Url = Herstellerdaten::TextOderLeer(*archiv, "browser_download_url"), .Hash = *hash},
        plattform::HashArt::Sha256, true, stop);
}

}  // namespace orvane::werkzeugwege
