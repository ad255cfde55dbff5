/*
 * Resolves a Java request in up to two queries to the Adoptium service and installs the first
 * package that fits. "neueste" is first replaced by the number of the most recent LTS release; the
 * leading number of the request then selects the feature release whose builds are listed. Releases
 * are walked in the order received, newest first as the query asks, and Passt decides which of
 * them answer the request.
 */
#include "helfer/werkzeugwege/JavaWeg.h"

#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

JavaWeg::JavaWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name, std::string os,
                 std::string arch)
    : OrdnerWeg(std::move(http), std::move(wurzel), std::move(name)), os_(std::move(os)), arch_(std::move(arch)) {}

fs::path JavaWeg::Programm(std::string_view fassung) const {
    const fs::path ordner = Wurzel() / std::string(fassung);
    // On macOS the JDK is unpacked as a bundle, with the usual tree below Contents/Home.
    if (os_ == "mac") return ordner / "Contents" / "Home" / "bin" / "java";
    if (os_ == "windows") return ordner / "bin" / "java.exe";
    return ordner / "bin" / "java";
}

bool JavaWeg::Passt(std::string_view v, std::string_view gewuenscht, std::string_view haupt) {
    // `v` needs no look here, because the caller's query already asks for this feature release
    // only.
    if (gewuenscht == haupt) return true;
    if (!v.starts_with(gewuenscht)) return false;
    // The character after the request decides: for "17.0.1", "17.0.1+12" goes on with "+" and
    // fits, while "17.0.10+7" goes on with "0" and does not.
    return v.size() == gewuenscht.size() || v[gewuenscht.size()] == '.' || v[gewuenscht.size()] == '+';
}

std::string JavaWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    if (auto da = SchonDa(fassung)) return *da;
    const std::string dienst = Https(Werkzeugarchiv::Hosts().Adoptium);
    std::string gewuenscht(fassung);
    if (fassung == "neueste") {
        const auto info = JsonAsync(dienst + "/v3/info/available_releases", stop);
        // An answer that is no object yields end() as well, so one check reports both cases.
        const auto it = info.is_object() ? info.find("most_recent_lts") : info.end();
        if (it == info.end() || !it->is_number_integer())
            throw plattform::JsonFehler("„most_recent_lts“ fehlt oder ist keine ganze Zahl.");
        gewuenscht = std::to_string(it->get<long long>());
    }
    // "17.0.1+12" gives "17"; a request without "." or "+" stays whole.
    const std::string haupt = gewuenscht.substr(0, gewuenscht.find_first_of(".+"));
    const auto liste = JsonAsync(dienst + "/v3/assets/feature_releases/" + haupt + "/ga?architecture=" + arch_ +
                                     "&image_type=jdk&os=" + os_ + "&vendor=eclipse&page_size=20&sort_order=DESC",
                                 stop);
    Herstellerdaten::PruefeListe(liste);
    for (const auto& release : liste) {
        // Stands in for missing version data, so that both lookups read as absent and the release
        // is skipped.
        const plattform::JsonWert leer;
        const auto* daten = Herstellerdaten::Objekt(release, "version_data");
        auto v = Herstellerdaten::Text(daten != nullptr ? *daten : leer, "semver");
        if (!v) v = Herstellerdaten::Text(daten != nullptr ? *daten : leer, "openjdk_version");
        if (!v || !Passt(*v, gewuenscht, haupt)) continue;
        for (const auto& eintrag : Herstellerdaten::PflichtListe(release, "binaries")) {
            const auto* paket = Herstellerdaten::Objekt(eintrag, "package");
            if (paket == nullptr) continue;
            const std::string name = Herstellerdaten::TextOderLeer(*paket, "name");
            if (!name.ends_with(".zip") && !name.ends_with(".tar.gz")) continue;
            // Cuts a suffix at the first "-": "21.0.3+9-LTS" becomes "21.0.3+9". The result names
            // the installed version, hence the check below; "neueste" is a request word and must
            // not become a version.
            const std::string fv = v->substr(0, v->find('-'));
            if (!modell::Werkzeugpflege::GueltigeFassung(fv) || fv == "neueste") continue;
            const auto hash = Herstellerdaten::Text(*paket, "checksum");
            // A fitting package without a checksum ends the installation; no other package is
            // tried in its place.
            if (!hash) throw plattform::UngueltigeOperation("Java " + fv + ": keine Prüfsumme.");
            return LadeUndEntpackeAsync(fv, {.Name = name, .Url = Herstellerdaten::TextOderLeer(*paket, "link"), .Hash = *hash},
                                        plattform::HashArt::Sha256, true, stop);
        }
    }
    throw plattform::UngueltigeOperation("Java " + std::string(fassung) + " gibt es bei Adoptium nicht für " + os_ + "/" +
                                         arch_ + ".");
}

}  // namespace orvane::werkzeugwege
