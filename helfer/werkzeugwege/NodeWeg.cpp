/*
 * Resolves a Node request against the vendor's index, then looks up the checksum of the matching
 * archive in that release's SHASUMS256.txt before the base class loads and unpacks it. The
 * platform text steers everything that differs between systems: archive name, archive format and
 * the program's place. The resolved version, not the request, is used for the URLs, the checksum
 * lookup and the installation.
 */
#include "helfer/werkzeugwege/NodeWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

NodeWeg::NodeWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string plattform)
    : OrdnerWeg(std::move(http), std::move(wurzel), "Node"), plattform_(std::move(plattform)) {}

// Only the start counts: "darwin-arm64" contains "win" too but is not Windows.
bool NodeWeg::Windows() const { return plattform_.starts_with("win"); }

fs::path NodeWeg::Programm(std::string_view fassung) const {
    const fs::path ordner = Wurzel() / std::string(fassung);
    return Windows() ? ordner / "node.exe" : ordner / "bin" / "node";
}

// Must match the vendor's file name exactly, since it is both looked up in the checksum list and
// appended to the URL: "22.1.0" on "linux-x64" gives "node-v22.1.0-linux-x64.tar.gz".
std::string NodeWeg::Archivname(std::string_view fassung) const {
    return "node-v" + std::string(fassung) + "-" + plattform_ + (Windows() ? ".zip" : ".tar.gz");
}

std::string NodeWeg::AufloesenAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string host = Werkzeugarchiv::Hosts().Node;
    const auto index = JsonAsync(Https(host) + "/dist/index.json", stop);
    Herstellerdaten::PruefeListe(index);
    std::vector<std::string> angeboten;
    for (const auto& eintrag : index) {
        const std::string v = Herstellerdaten::TextOderLeer(eintrag, "version");
        // Entries without a version text read as empty and drop out here; the others lose their
        // "v" so that they compare with requests.
        if (v.starts_with("v")) angeboten.push_back(v.substr(1));
    }
    // A hyphen marks a pre-release. Such a version is reached only by its exact text, never
    // through "neueste" or a partial version.
    const auto stabil = [](const std::string& v) { return v.find('-') == std::string::npos; };
    if (fassung == "neueste") {
        for (const auto& v : angeboten)
            if (stabil(v)) return v;
    } else {
        for (const auto& v : angeboten)
            if (v == fassung) return v;
        // "22" becomes "22." and takes the first stable 22.x.y in index order, which the vendor
        // keeps newest first; "2" does not match it.
        const std::string praefix = std::string(fassung) + ".";
        for (const auto& v : angeboten)
            if (stabil(v) && v.starts_with(praefix)) return v;
    }
    throw plattform::UngueltigeOperation("Node " + std::string(fassung) + " gibt es bei " + host + " nicht.");
}

std::string NodeWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    const std::string v = AufloesenAsync(fassung, stop);
    // Checked again with the resolved version: "22" may stand for a "22.1.0" that is already
    // there, and then nothing more is fetched.
    if (auto da = SchonDa(v)) return *da;
    const std::string host = Werkzeugarchiv::Hosts().Node;
    const std::string archiv = Archivname(v);
    const std::string basis = Https(host) + "/dist/v" + v + "/";
    const std::string liste = TextAsync(basis + "SHASUMS256.txt", stop);
    std::optional<std::string> hash;
    for (const auto zeile : plattform::Text::Teile(liste, '\n')) {
        // Each line holds the hash, two spaces and the file name; lines without that separator are
        // passed over.
        const auto trenner = zeile.find("  ");
        if (trenner == std::string_view::npos) continue;
        // The whole name is compared, as the list also holds other formats and platforms of the
        // same version.
        if (plattform::Text::Getrimmt(zeile.substr(trenner + 2)) == archiv) {
            hash = std::string(zeile.substr(0, trenner));
            break;
        }
    }
    // No line for the archive means that this release is not offered for the platform, so it stops
    // before any archive is requested.
    if (!hash)
        throw plattform::UngueltigeOperation("Node " + v + " gibt es bei " + host + " nicht als " + archiv + ".");
    return LadeUndEntpackeAsync(v, {.Name = archiv, .Url = basis + archiv, .Hash = *hash}, plattform::HashArt::Sha256,
                                true, stop);
}

}  // namespace orvane::werkzeugwege
