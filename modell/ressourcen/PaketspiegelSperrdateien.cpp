// Readers of the three lock-file formats. Pure functions of the file's text: they fetch nothing
// and touch no file. Each stops at the first bad entry and then returns only the error.

#include <algorithm>
#include <map>
#include <utility>

#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;

namespace {

// The hosts carry no trailing slash; the code that builds an address or a prefix from them adds
// it.
constexpr std::string_view NugetHost = "https://api.nuget.org";
constexpr std::string_view NpmHost = "https://registry.npmjs.org";
constexpr std::string_view CratesHost = "https://static.crates.io";
// The two ways Cargo names the public crates registry in a lock file: the git index and the
// sparse index.
constexpr std::string_view CratesGitIndex = "registry+https://github.com/rust-lang/crates.io-index";
constexpr std::string_view CratesSparseIndex = "sparse+https://index.crates.io/";

Paketspiegel::Ergebnis Fehlschlag(std::string meldung) { return {.Pakete = {}, .Fehler = std::move(meldung)}; }

// Drops the parser's own prefix, because the callers' messages already say that the file is not
// valid JSON.
std::string Beschreibung(const plattform::JsonFehler& f) {
    std::string_view meldung = f.Meldung();
    constexpr std::string_view vorsatz = "Ungültiges JSON: ";
    if (meldung.starts_with(vorsatz)) meldung.remove_prefix(vorsatz.size());
    return std::string(meldung);
}

// A missing key and a value of another type look the same to the caller: both give null.
std::optional<std::string> TextVon(const JsonWert& objekt, std::string_view schluessel) {
    auto it = objekt.find(schluessel);
    if (it == objekt.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool IstAsciiBuchstabeOderZiffer(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True for empty text as well, so AusCargo tests the length separately.
bool IstKleinHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Packages in order of first appearance; a later package with the same key replaces the earlier
// one in its place.
class Sammlung {
public:
    // The pointer leads into the vector and holds only until the next Lege, which may move the
    // elements.
    const Spiegelpaket* Finde(const std::string& schluessel) const {
        auto it = index_.find(schluessel);
        return it == index_.end() ? nullptr : &pakete_[it->second];
    }
    // The size before the insertion is the position a new package will get; for a known key
    // try_emplace changes nothing and yields the old position. Keys a, b, a therefore leave two
    // packages: the second a at position 0, b at position 1.
    void Lege(const std::string& schluessel, Spiegelpaket paket) {
        auto [it, neu] = index_.try_emplace(schluessel, pakete_.size());
        if (neu) pakete_.push_back(std::move(paket));
        else pakete_[it->second] = std::move(paket);
    }
    // Call it last: the packages are moved out while the index still holds their old positions.
    std::vector<Spiegelpaket> Nimm() { return std::move(pakete_); }

private:
    std::vector<Spiegelpaket> pakete_;
    // Key to position in pakete_; positions stay valid because no package is ever removed singly.
    std::map<std::string, std::size_t> index_;
};

}  // namespace

// Names accepted here go into addresses and file names, so separators, a leading dot and ".." are
// refused. A scoped npm name such as "@x/y" would fail; AusNpm does not use this check.
bool Paketspiegel::GueltigerName(std::optional<std::string_view> name) {
    if (!name || name->empty() || name->size() > 128 || name->front() == '.') return false;
    if (name->find("..") != std::string_view::npos) return false;
    return std::all_of(name->begin(), name->end(),
                       [](char c) { return IstAsciiBuchstabeOderZiffer(c) || c == '-' || c == '.' || c == '_'; });
}

// Checks characters, not version grammar: "1.0.0-rc.1+5" passes, and so does "1a", while "v1.0"
// fails on its first character. The ban on ".." and separators serves paths, as in GueltigerName.
bool Paketspiegel::GueltigeFassung(std::optional<std::string_view> fassung) {
    if (!fassung || fassung->empty() || fassung->size() > 64) return false;
    if (fassung->front() < '0' || fassung->front() > '9') return false;
    if (fassung->find("..") != std::string_view::npos) return false;
    return std::all_of(fassung->begin(), fassung->end(),
                       [](char c) { return IstAsciiBuchstabeOderZiffer(c) || c == '+' || c == '-' || c == '.'; });
}

// `laenge` counts decoded bytes, not characters: 64 yields 128 hex digits. Null, empty or
// malformed text and any other length give null.
std::optional<std::string> Paketspiegel::AusBase64(std::optional<std::string_view> text, std::size_t laenge) {
    if (!text || text->empty()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = plattform::Base64::Dekodiere(*text);
    } catch (const plattform::FormatFehler&) {
        return std::nullopt;
    }
    if (bytes.size() != laenge) return std::nullopt;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * laenge);
    for (auto b : bytes) {
        // The high half of the byte comes first: 0xa7 becomes "a" (10) and then "7".
        hex.push_back(Hex[b >> 4]);
        hex.push_back(Hex[b & 15]);
    }
    return hex;
}

// Throws ArgumentFehler for a bad id or version; AusNuget checks both beforehand so that it can
// return a message instead. "Foo.Bar" 1.2.0 gets the file foo.bar.1.2.0.nupkg under
// "/v3-flatcontainer/foo.bar/1.2.0/", while Name and Fassung keep their spelling.
Spiegelpaket Paketspiegel::NugetPaket(std::string_view id, std::string_view fassung, std::string hashArt,
                                      std::string hash) {
    // The lower-cased id and version go into an address and a file name of the mirror.
    if (!GueltigerName(id) || !GueltigeFassung(fassung))
        throw plattform::ArgumentFehler("Ungültiges NuGet-Paket „" + std::string(id) + "“ " + std::string(fassung) +
                                        ".");
    auto klein = plattform::Text::Klein(id);
    auto kleineFassung = plattform::Text::Klein(fassung);
    auto datei = klein + "." + kleineFassung + ".nupkg";
    return Spiegelpaket{.Quelle = "nuget",
                        .Name = std::string(id),
                        .Fassung = std::string(fassung),
                        .Url = std::string(NugetHost) + "/v3-flatcontainer/" + klein + "/" + kleineFassung + "/" + datei,
                        .HashArt = std::move(hashArt),
                        .Hash = std::move(hash),
                        .Datei = datei};
}

// Valid JSON without a "dependencies" object counts as a file without packages and gives an empty
// result, no error.
Paketspiegel::Ergebnis Paketspiegel::AusNuget(std::string_view text) {
    JsonWert wurzel;
    try {
        wurzel = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler& f) {
        return Fehlschlag("packages.lock.json ist kein gültiges JSON: " + Beschreibung(f));
    }
    if (!wurzel.is_object()) return {};
    auto abhaengigkeiten = wurzel.find("dependencies");
    if (abhaengigkeiten == wurzel.end() || !abhaengigkeiten->is_object()) return {};

    Sammlung sammlung;
    // The outer level is the target framework, so the same package can turn up under several
    // targets.
    for (const auto& [ziel, pakete] : abhaengigkeiten->items()) {
        if (!pakete.is_object()) continue;
        for (const auto& [id, eintrag] : pakete.items()) {
            if (!eintrag.is_object()) continue;
            // Project references are built locally and have nothing to load. An entry without a
            // type is not equal to "Project" and is read on as a package.
            if (TextVon(eintrag, "type") == "Project") continue;
            // A missing "resolved" becomes empty text, which GueltigeFassung refuses, so the entry
            // ends in an error and is not skipped.
            auto fassung = TextVon(eintrag, "resolved").value_or("");
            if (!GueltigerName(id) || !GueltigeFassung(fassung))
                return Fehlschlag("NuGet: ungültiges Paket „" + id + "“ " + fassung + ".");
            auto hash = AusBase64(TextVon(eintrag, "contentHash"), 64);
            if (!hash) return Fehlschlag("NuGet: " + id + " " + fassung + " hat keinen gültigen contentHash.");
            auto paket = NugetPaket(id, fassung, "sha512", *hash);
            // The file name is lower-cased, so "Foo" and "foo" of one version meet under one key.
            // The same digest is harmless repetition; two different ones leave open which is
            // right, so the whole file is refused.
            const auto* bekannt = sammlung.Finde(paket.Datei);
            if (bekannt && bekannt->Hash != paket.Hash)
                return Fehlschlag("NuGet: " + id + " " + fassung + " mit zwei Prüfsummen.");
            // Copied first, because Lege takes the key by reference and `paket` is moved from in
            // the same call.
            auto schluessel = paket.Datei;
            sammlung.Lege(schluessel, std::move(paket));
        }
    }
    return {.Pakete = sammlung.Nimm(), .Fehler = std::nullopt};
}

// Unlike AusNuget, a file without a "packages" object is an error here, since the older format
// keeps its entries elsewhere.
Paketspiegel::Ergebnis Paketspiegel::AusNpm(std::string_view text) {
    JsonWert wurzel;
    try {
        wurzel = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler& f) {
        return Fehlschlag("package-lock.json ist kein gültiges JSON: " + Beschreibung(f));
    }
    // Points into `wurzel`, which has to outlive the loop; null covers a root of another type as
    // well as a missing "packages".
    const JsonWert* pakete = nullptr;
    if (wurzel.is_object()) {
        auto it = wurzel.find("packages");
        if (it != wurzel.end() && it->is_object()) pakete = &*it;
    }
    if (!pakete)
        return Fehlschlag("package-lock.json braucht lockfileVersion 2 oder 3 (mit „packages“): mit npm 7 oder neuer "
                          "neu erzeugen.");

    const std::string anfang = std::string(NpmHost) + "/";
    Sammlung sammlung;
    for (const auto& [pfad, eintrag] : pakete->items()) {
        // The empty key is the root project itself.
        if (pfad.empty() || !eintrag.is_object()) continue;
        // A link points to a local folder, so there is no archive to fetch.
        auto link = eintrag.find("link");
        if (link != eintrag.end() && link->is_boolean() && link->get<bool>()) continue;
        auto aufgeloest = TextVon(eintrag, "resolved");
        // Without an address there is nothing to load; the entry is passed over without an error.
        if (!aufgeloest) continue;

        // npm writes every installed package under a path ending in "node_modules/<name>"; a key
        // without one shows as it is.
        constexpr std::string_view ordner = "node_modules/";
        // The last occurrence counts, because packages nest: "node_modules/a/node_modules/@x/b"
        // gives "@x/b".
        auto stelle = pfad.rfind(ordner);
        auto name = stelle == std::string::npos ? pfad : pfad.substr(stelle + ordner.size());

        const auto& url = *aufgeloest;
        // The slash at the end of `anfang` fixes the host. Refusing "..", "?" and "#" leaves a
        // plain path that really ends in ".tgz".
        if (!url.starts_with(anfang) || url.find("..") != std::string::npos || url.find('?') != std::string::npos ||
            url.find('#') != std::string::npos || !url.ends_with(".tgz"))
            return Fehlschlag("npm: " + name + " kommt nicht von registry.npmjs.org (" + url +
                              "); der Spiegel lädt nur von dort.");

        std::optional<std::string> hash;
        const auto integritaet = TextVon(eintrag, "integrity").value_or("");
        // The field may hold several digests separated by spaces. The first sha512 one decides: if
        // it cannot be decoded, later ones are not tried and the package is refused.
        for (auto stueck : plattform::Text::Teile(integritaet, ' ')) {
            if (!stueck.starts_with("sha512-")) continue;
            hash = AusBase64(stueck.substr(7), 64);
            break;
        }
        if (!hash) return Fehlschlag("npm: " + name + " hat keine sha512-Prüfsumme (integrity).");

        // Keyed by address, so an archive installed in several folders is listed once, with the
        // data of its last entry. The file name uses the first 32 hex digits of the digest,
        // because a scoped name contains a slash.
        sammlung.Lege(url, Spiegelpaket{.Quelle = "npm",
                                        .Name = name,
                                        .Fassung = TextVon(eintrag, "version").value_or(""),
                                        .Url = url,
                                        .HashArt = "sha512",
                                        .Hash = *hash,
                                        .Datei = hash->substr(0, 32) + ".tgz"});
    }
    return {.Pakete = sammlung.Nimm(), .Fehler = std::nullopt};
}

// Reads the file line by line and understands only what it needs: table headers and one-line
// string values. Values gather in `offen` until the next header or the end of the text closes the
// package; text without packages gives an empty result.
Paketspiegel::Ergebnis Paketspiegel::AusCargo(std::string_view text) {
    struct Offen {
        std::string Name, Fassung, Quelle, Pruefsumme;
    } offen;
    Sammlung sammlung;

    // Checks the gathered package and stores it. Null means no error, which includes packages with
    // nothing to load.
    auto schliesse = [&]() -> std::optional<std::string> {
        // Takes the values and empties `offen` in one step, so no checksum or source carries over
        // into the next package.
        auto p = std::exchange(offen, Offen{});
        // Without a source the package is a workspace member or a local path: nothing to load.
        if (p.Name.empty() || p.Quelle.empty()) return std::nullopt;
        if (p.Quelle != CratesGitIndex && p.Quelle != CratesSparseIndex)
            return "Cargo: " + p.Name + " " + p.Fassung + " kommt nicht von crates.io (" + p.Quelle +
                   "); der Spiegel lädt nur von dort.";
        if (!GueltigerName(p.Name) || !GueltigeFassung(p.Fassung))
            return "Cargo: ungültiges Crate „" + p.Name + "“ " + p.Fassung + ".";
        // 64 lower-case hex digits are the 32 bytes of a SHA-256 digest.
        if (p.Pruefsumme.size() != 64 || !IstKleinHex(p.Pruefsumme))
            return "Cargo: " + p.Name + " " + p.Fassung + " hat keine gültige checksum.";
        auto datei = p.Name + "-" + p.Fassung + ".crate";
        sammlung.Lege(p.Name + "-" + p.Fassung,
                      Spiegelpaket{.Quelle = "crates",
                                   .Name = p.Name,
                                   .Fassung = p.Fassung,
                                   .Url = std::string(CratesHost) + "/crates/" + p.Name + "/" + datei,
                                   .HashArt = "sha256",
                                   .Hash = p.Pruefsumme,
                                   .Datei = datei});
        return std::nullopt;
    };

    for (auto roh : plattform::Text::Teile(text, '\n')) {
        auto zeile = plattform::Text::Getrimmt(roh);
        if (zeile.starts_with('[')) {
            // Each header ends the package before it. At the first one no name has been read yet,
            // so schliesse drops whatever stood above it.
            if (auto fehler = schliesse()) return Fehlschlag(*fehler);
            continue;
        }
        auto gleich = zeile.find('=');
        if (gleich == std::string_view::npos) continue;
        auto wert = plattform::Text::Getrimmt(zeile.substr(gleich + 1));
        // The length test comes first because a lone quote is both front and back and would pass
        // the other two. Unquoted values, such as a number or the "[" that opens a list, are
        // skipped.
        if (wert.size() < 2 || wert.front() != '"' || wert.back() != '"') continue;
        wert = wert.substr(1, wert.size() - 2);
        auto schluessel = plattform::Text::Getrimmt(zeile.substr(0, gleich));
        if (schluessel == "name") offen.Name = wert;
        else if (schluessel == "version") offen.Fassung = wert;
        else if (schluessel == "source") offen.Quelle = wert;
        else if (schluessel == "checksum") offen.Pruefsumme = wert;
    }
    // No header follows the last package; without this call it would be lost.
    if (auto fehler = schliesse()) return Fehlschlag(*fehler);
    return {.Pakete = sammlung.Nimm(), .Fehler = std::nullopt};
}

}  // namespace orvane::modell
