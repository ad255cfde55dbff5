/*
 * Manages .NET SDKs side by side under one root folder that they share with a single dotnet
 * program. AufloesenAsync turns a wish into an exact version and its archive by way of Microsoft's
 * release metadata; InstallierenAsync unpacks that archive next to the root and merges it in. A
 * text file beside the root records which versions were installed here, and Installiert and
 * Entfernen rely on it to tell them from foreign ones. The record must therefore change together
 * with the folders.
 */
#include "helfer/werkzeugwege/DotnetWeg.h"

#include "helfer/werkzeugwege/Fassungsordner.h"
#include "helfer/werkzeugwege/Herstellerdaten.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

constexpr std::string_view Name = ".NET SDK";

// Appends to the text of the path without a separator, so the result is a neighbour and not a
// child: /opt/dotnet with ".teil-8.0.100" becomes /opt/dotnet.teil-8.0.100.
std::string Mit(const fs::path& pfad, std::string_view endung) {
    std::string text = pfad.string();
    text += endung;
    return text;
}

}  // namespace

DotnetWeg::DotnetWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string rid)
    : http_(std::move(http)), wurzel_(fs::absolute(std::move(wurzel)).lexically_normal()), rid_(std::move(rid)) {
    // Tests the member, because the parameter has already been moved from.
    if (!http_) throw plattform::ArgumentFehler("http");
}

fs::path DotnetWeg::Programm() const { return wurzel_ / (rid_.starts_with("win") ? "dotnet.exe" : "dotnet"); }

fs::path DotnetWeg::Verzeichnis() const { return Mit(wurzel_, ".steuerhof-sdks.txt"); }

// One version per line, trimmed, with blank lines ignored. A missing record gives an empty set, so
// all SDKs found then count as foreign.
std::set<std::string> DotnetWeg::Eigene() const {
    std::set<std::string> eigene;
    std::error_code fehler;
    if (!fs::exists(Verzeichnis(), fehler)) return eigene;
    const std::string text = plattform::Datei::LiesText(Verzeichnis());
    for (const auto zeile : Text::Teile(text, '\n'))
        if (const auto v = Text::Getrimmt(zeile); !v.empty()) eigene.emplace(v);
    return eigene;
}

// Writes the complete set, so callers have to read it with Eigene, change it and pass it back
// whole. The set keeps the lines sorted and free of duplicates.
void DotnetWeg::SchreibeEigene(const std::set<std::string>& eigene) const {
    std::string text;
    for (const auto& v : eigene) text += v + "\n";
    fs::create_directories(Verzeichnis().parent_path());
    plattform::Datei::Ersetze(Verzeichnis(), text);
}

std::vector<modell::WerkzeugFassung> DotnetWeg::Installiert() const {
    const auto eigene = Eigene();
    std::vector<modell::WerkzeugFassung> liste;
    for (auto& name : Fassungsordner::Namen(wurzel_ / "sdk"))
        liste.push_back({.Fassung = name, .Steuerhof = eigene.contains(name), .Pfad = Programm().string()});
    return liste;
}

plattform::JsonWert DotnetWeg::JsonAsync(std::string_view url, std::stop_token stop) const {
    return plattform::Json::Lies(Werkzeugarchiv::TextAsync(*http_, url, std::move(stop)));
}

// Works in two steps, first the channel from the index, then the SDK from that channel's releases.
// "8.0" selects channel 8.0 and takes its latest SDK, while "8.0.100" selects the same channel but
// keeps the exact version. A lone "8" yields no channel and ends in an error.
std::pair<std::string, Archivdatei> DotnetWeg::AufloesenAsync(std::string_view fassung, std::stop_token stop) const {
    const auto index = JsonAsync("https://" + Werkzeugarchiv::Hosts().DotnetMetadaten +
                                     "/dotnet/release-metadata/releases-index.json",
                                 stop);
    struct Kanal {
        std::string Name, Neueste, Adresse;
    };
    std::vector<Kanal> kanaele;
    for (const auto& e : Herstellerdaten::PflichtListe(index, "releases-index"))
        kanaele.push_back({Herstellerdaten::TextOderLeer(e, "channel-version"),
                           Herstellerdaten::TextOderLeer(e, "latest-sdk"),
                           Herstellerdaten::TextOderLeer(e, "releases.json")});
    std::string gewuenscht(fassung);
    std::string kanal;
    if (gewuenscht == "neueste") {
        gewuenscht.clear();
        // Takes the first channel whose latest SDK has no '-', which passes over previews. The
        // result depends on the order of the index, as no versions are compared.
        for (const auto& k : kanaele)
            if (!k.Neueste.empty() && k.Neueste.find('-') == std::string::npos) {
                kanal = k.Name;
                gewuenscht = k.Neueste;
                break;
            }
    } else if (const auto teile = Text::Teile(gewuenscht, '.'); teile.size() >= 2) {
        kanal = std::string(teile[0]) + "." + std::string(teile[1]);
    }
    const Kanal* gefunden = nullptr;
    for (const auto& k : kanaele)
        if (!kanal.empty() && k.Name == kanal) {
            gefunden = &k;
            break;
        }
    if (gefunden == nullptr || gefunden->Adresse.empty())
        throw plattform::UngueltigeOperation(".NET SDK " + std::string(fassung) +
                                             " gibt es bei Microsoft nicht (kein Kanal " + kanal + ").");
    if (Text::Teile(gewuenscht, '.').size() == 2) gewuenscht = gefunden->Neueste;

    const auto releases = JsonAsync(gefunden->Adresse, stop);
    const plattform::JsonWert* sdk = nullptr;
    for (const auto& r : Herstellerdaten::PflichtListe(releases, "releases")) {
        std::vector<const plattform::JsonWert*> sdks;
        // A release lists several SDKs under "sdks" or names just one under "sdk"; the single one
        // is read only if the list is absent. The pointers lead into releases, which has to live
        // until the archive has been found.
        if (const auto* liste = Herstellerdaten::Liste(r, "sdks"))
            for (const auto& s : *liste) sdks.push_back(&s);
        else if (const auto* eins = Herstellerdaten::Objekt(r, "sdk"))
            sdks.push_back(eins);
        for (const auto* s : sdks)
            if (Herstellerdaten::TextOderLeer(*s, "version") == gewuenscht) {
                sdk = s;
                break;
            }
        if (sdk != nullptr) break;
    }
    if (sdk == nullptr) throw plattform::UngueltigeOperation(".NET SDK " + gewuenscht + " gibt es bei Microsoft nicht.");
    if (const auto* dateien = Herstellerdaten::Liste(*sdk, "files"))
        for (const auto& d : *dateien) {
            const std::string name = Herstellerdaten::TextOderLeer(d, "name");
            // Compares whole names, so installers for the same platform, which the metadata also
            // lists, are not picked.
            if (name == "dotnet-sdk-" + rid_ + ".zip" || name == "dotnet-sdk-" + rid_ + ".tar.gz")
                return {gewuenscht,
                        {.Name = name, .Url = Herstellerdaten::TextOderLeer(d, "url"),
                         .Hash = Herstellerdaten::TextOderLeer(d, "hash")}};
        }
    throw plattform::UngueltigeOperation(".NET SDK " + gewuenscht + " gibt es bei Microsoft nicht als Archiv für " +
                                         rid_ + ".");
}

// The wish is resolved first because only the exact version names the folder to look for. An SDK
// that already exists is reported and not entered in the record, so a foreign one stays foreign.
std::string DotnetWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    const auto [v, archiv] = AufloesenAsync(fassung, stop);
    const fs::path sdk = Werkzeugarchiv::Unterordner(wurzel_ / "sdk", v);
    std::error_code fehler;
    if (fs::is_directory(sdk, fehler)) return Fassungsordner::SchonInstalliert(Name, v, wurzel_);
    const fs::path teil = Mit(wurzel_, ".teil-" + v);
    const fs::path laden = Mit(wurzel_, ".laden-" + fs::path(archiv.Name).filename().string());
    try {
        // Clears what an interrupted run may have left, so that no old files are merged into the
        // root.
        Werkzeugarchiv::Weg(teil);
        Werkzeugarchiv::LadeAsync(*http_, archiv.Url, laden, plattform::HashArt::Sha512, archiv.Hash, stop);
        try {
            Werkzeugarchiv::Entpacke(laden, teil, false, false);
            Werkzeugarchiv::Zusammenfuehren(teil, wurzel_);
        } catch (...) {
            // The error_code overload does not throw, so the original exception is the one that
            // reaches the caller.
            fs::remove(laden, fehler);
            throw;
        }
        fs::remove(laden, fehler);
    } catch (...) {
        Werkzeugarchiv::Weg(teil);
        throw;
    }
    Werkzeugarchiv::Weg(teil);
    // The version is recorded only once its folder is really there, so a failed installation
    // leaves no entry behind.
    if (!fs::is_directory(sdk, fehler))
        throw plattform::UngueltigeDaten("Das Archiv von .NET SDK " + v + " enthält kein sdk/" + v + ".");
    auto eigene = Eigene();
    eigene.insert(v);
    SchreibeEigene(eigene);
    return Fassungsordner::Installiert(Name, v, wurzel_, Programm());
}

// Needs both an entry in the record and an existing folder. Only sdk/<version> is deleted;
// whatever else the archive brought into the shared root stays, since other SDKs may use it.
std::string DotnetWeg::Entfernen(std::string_view fassung) const {
    const fs::path ordner = Werkzeugarchiv::Unterordner(wurzel_ / "sdk", fassung);
    auto eigene = Eigene();
    std::error_code fehler;
    if (!eigene.contains(std::string(fassung)) || !fs::is_directory(ordner, fehler))
        throw plattform::UngueltigeOperation(Fassungsordner::NichtVomSteuerhof(Name, fassung));
    // The folder goes first. If deleting throws, the entry is still in the record and the removal
    // can be tried again.
    fs::remove_all(ordner);
    eigene.erase(std::string(fassung));
    SchreibeEigene(eigene);
    return std::string(Name) + " " + std::string(fassung) + " entfernt (" + ordner.string() + ").";
}

}  // namespace orvane::werkzeugwege
