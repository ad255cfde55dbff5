/*
 * Turns a requested Go version into one archive of the vendor's release list and hands it to the
 * base class for download and unpacking. The list is fetched as JSON, reduced to stable releases,
 * and searched by Waehle; the chosen release is then searched for the archive of this system and
 * architecture. NeuesteAsync takes a shorter route and only reads the first version from the
 * site's default list.
 */
#include "helfer/werkzeugwege/GoWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"

#include <algorithm>

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

namespace {

// "go1.23.4" without its first two characters; a missing version reads as "go".
std::string Ohne(const plattform::JsonWert& release) {
    const std::string v = Herstellerdaten::Text(release, "version").value_or("go");
    return v.size() >= 2 ? v.substr(2) : std::string();
}

}  // namespace

GoWeg::GoWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name,
             std::pair<std::string, std::string> osArch)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)),
      os_(std::move(osArch.first)),
      arch_(std::move(osArch.second)) {}

fs::path GoWeg::Programm(std::string_view fassung) const {
    return Wurzel() / std::string(fassung) / "bin" / (os_ == "windows" ? "go.exe" : "go");
}

// Picks the first match in list order and does no sorting, so `alle` must run from newest to
// oldest. With {"1.23.4", "1.23.3", "1.22.9"}, "1.23" has no exact match, becomes the prefix
// "1.23." and gives "1.23.4".
std::optional<std::string> GoWeg::Waehle(const std::vector<std::string>& alle, std::string_view fassung) {
    if (fassung == "neueste") {
        if (alle.empty()) return std::nullopt;
        return alle.front();
    }
    // The exact text goes first: a listed "1.20" is taken as it is, although "1.20.14" would match
    // its prefix and stands earlier in the list.
    if (std::find(alle.begin(), alle.end(), fassung) != alle.end()) return std::string(fassung);
    // The dot keeps the match on whole number parts; without it "1.2" would accept "1.23.4".
    const std::string praefix = std::string(fassung) + ".";
    for (const auto& v : alle)
        if (v.starts_with(praefix)) return v;
    return std::nullopt;
}

std::optional<std::string> GoWeg::NeuesteAsync(std::stop_token stop) const {
    const auto liste = JsonAsync(Https(Werkzeugarchiv::Hosts().Go) + "/dl/?mode=json", stop);
    Herstellerdaten::PruefeListe(liste);
    for (const auto& release : liste)
        if (const auto v = Herstellerdaten::Text(release, "version")) return v->size() >= 2 ? v->substr(2) : std::string();
    return std::nullopt;
}

std::string GoWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    const std::string host = Werkzeugarchiv::Hosts().Go;
    // Older releases are listed only with include=all; without it a request for one of them would
    // find nothing.
    const auto liste = JsonAsync(Https(host) + "/dl/?mode=json&include=all", stop);
    Herstellerdaten::PruefeListe(liste);
    // Both lists grow together, so one index names the same release in each. A release whose
    // "stable" is absent or no boolean is left out. The pointers lead into `liste`, which has to
    // outlive them.
    std::vector<const plattform::JsonWert*> stabil;
    std::vector<std::string> versionen;
    for (const auto& release : liste)
        if (Herstellerdaten::Wahr(release, "stable") == true) {
            stabil.push_back(&release);
            versionen.push_back(Ohne(release));
        }
    const auto w = Waehle(versionen, fassung);
    // No choice and no position both end up as end(), so the one check below covers them.
    const auto it = w ? std::find(versionen.begin(), versionen.end(), *w) : versionen.end();
    if (it == versionen.end())
        throw plattform::UngueltigeOperation("Go " + std::string(fassung) + " gibt es bei " + host + " nicht.");
    const auto& release = *stabil[static_cast<std::size_t>(it - versionen.begin())];
    for (const auto& datei : Herstellerdaten::PflichtListe(release, "files"))
        if (Herstellerdaten::Text(datei, "os") == os_ && Herstellerdaten::Text(datei, "arch") == arch_ &&
            Herstellerdaten::Text(datei, "kind") == "archive") {
            const std::string name = Herstellerdaten::TextOderLeer(datei, "filename");
            return LadeUndEntpackeAsync(
                *w, {.Name = name, .Url = Https(host) + "/dl/" + name, .Hash = Herstellerdaten::TextOderLeer(datei, "sha256")},
                plattform::HashArt::Sha256, true, stop);
        }
    // The version exists here, but none of its files is an archive for this system and
    // architecture.
    throw plattform::UngueltigeOperation("Go " + *w + " gibt es nicht als Archiv für " + os_ + "/" + arch_ + ".");
}

}  // namespace orvane::werkzeugwege
