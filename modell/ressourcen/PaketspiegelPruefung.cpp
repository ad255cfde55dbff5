// Digest checks of the mirror: no package is loaded from another host or without a known digest,
// and no loaded file whose digest differs is taken in. For packages whose lock file records no
// digest (the .NET runtime packs) the digest comes from the NuGet registry's catalogue.

#include <algorithm>

#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;

namespace {

// The trailing slash ends the host part, so a prefix test against it cannot match a longer host
// name that merely begins the same way.
constexpr std::string_view NugetAdresse = "https://api.nuget.org/";

// Label that opens the messages, such as "NuGet: „Foo“ 1.2.0"; a source without its own spelling
// here, such as "npm", shows as it is.
std::string Bezeichnung(const Spiegelpaket& p) {
    const std::string art = p.Quelle == "nuget" ? "NuGet" : p.Quelle == "crates" ? "Cargo" : p.Quelle;
    return art + ": „" + p.Name + "“ " + p.Fassung;
}

// Exact lower-case names only: "SHA512" gives null, which Ladbar reports as an unusable digest.
std::optional<plattform::HashArt> ArtVon(std::string_view hashArt) {
    if (hashArt == "sha512") return plattform::HashArt::Sha512;
    if (hashArt == "sha256") return plattform::HashArt::Sha256;
    return std::nullopt;
}

bool IstHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Null means the digests agree. Letter case is ignored because IstHex lets upper-case digits
// through in the expected digest.
std::optional<std::string> Abweichung(const Spiegelpaket& p, const std::string& ist) {
    if (plattform::Text::GleichOhneFall(ist, p.Hash)) return std::nullopt;
    return Bezeichnung(p) + " hat die Prüfsumme " + ist + " statt " + plattform::Text::Klein(p.Hash) +
           "; der Spiegel nimmt es nicht auf.";
}

std::optional<JsonWert> Dokument(std::string_view text) {
    try {
        return plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

// The object test lets NugetKatalogAus pass any parsed document, even an array or a bare number,
// and get null.
std::optional<std::string> TextVon(const JsonWert& objekt, std::string_view schluessel) {
    if (!objekt.is_object()) return std::nullopt;
    auto it = objekt.find(schluessel);
    if (it == objekt.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// Null means the package may be loaded; otherwise the text is the reason. A null result also
// guarantees that ArtVon knows the algorithm, which PruefeInhalt and PruefeDatei rely on.
std::optional<std::string> Paketspiegel::Ladbar(const Spiegelpaket& paket) {
    constexpr std::string_view https = "https://";
    std::string_view url = paket.Url;
    bool vonFestemServer = false;
    if (url.starts_with(https)) {
        auto rest = url.substr(https.size());
        auto host = rest.substr(0, rest.find('/'));
        const auto& server = FesteServer();
        // Without a slash after the host, `host` is all of `rest` and the address is refused. The
        // host is compared whole, so a port or user part before the slash stays in it and has to
        // match as well.
        vonFestemServer = host.size() < rest.size() && std::find(server.begin(), server.end(), host) != server.end();
    }
    if (!vonFestemServer)
        return Bezeichnung(paket) + " soll von „" + paket.Url +
               "“ kommen; der Spiegel lädt nur von api.nuget.org, registry.npmjs.org und static.crates.io.";
    const auto& d = paket.Datei;
    // The name must denote one file directly in its folder: a separator or ".." could lead out of
    // it.
    if (d.empty() || d == "." || d == ".." || d.find_first_of("/\\") != std::string::npos)
        return Bezeichnung(paket) + " hat den unbrauchbaren Dateinamen „" + d + "“.";
    if (paket.HashArt.empty() || paket.Hash.empty())
        return Bezeichnung(paket) + " hat keine bekannte Prüfsumme; ungeprüfte Pakete nimmt der Spiegel nicht auf.";
    auto art = ArtVon(paket.HashArt);
    // Two hex digits per byte: a sha256 digest of 32 bytes needs 64 characters, a sha512 digest of
    // 64 bytes needs 128.
    if (!art || paket.Hash.size() != 2 * plattform::Hasher::Laenge(*art) || !IstHex(paket.Hash))
        return Bezeichnung(paket) + " hat eine unbrauchbare Prüfsumme (" + paket.HashArt + ").";
    return std::nullopt;
}

std::optional<std::string> Paketspiegel::PruefeInhalt(const Spiegelpaket& paket, std::span<const std::uint8_t> inhalt) {
    if (auto fehler = Ladbar(paket)) return fehler;
    // The optional can be dereferenced only because Ladbar has already returned for an unknown
    // algorithm.
    plattform::Hasher hasher(*ArtVon(paket.HashArt));
    hasher.Dazu(inhalt);
    return Abweichung(paket, hasher.ErgebnisHex());
}

std::optional<std::string> Paketspiegel::PruefeDatei(const Spiegelpaket& paket, const std::filesystem::path& datei) {
    if (auto fehler = Ladbar(paket)) return fehler;
    return Abweichung(paket, plattform::DateiHashHex(datei, *ArtVon(paket.HashArt)));
}

// Lower-cases both parts for the address: "Foo.Bar" 1.2.0 ends in "foo.bar/1.2.0.json". The
// document found there is the input of NugetKatalogAus.
std::string Paketspiegel::NugetRegistrierung(const Spiegelpaket& paket) {
    return std::string(NugetAdresse) + "v3/registration5-gz-semver2/" + plattform::Text::Klein(paket.Name) + "/" +
           plattform::Text::Klein(paket.Fassung) + ".json";
}

// The address comes out of a downloaded document, so it is held to the same https host before
// anyone follows it. Bad JSON, a missing entry and a foreign address all give null.
std::optional<std::string> Paketspiegel::NugetKatalogAus(std::string_view registrierung) {
    auto dokument = Dokument(registrierung);
    if (!dokument) return std::nullopt;
    auto adresse = TextVon(*dokument, "catalogEntry");
    if (!adresse || !adresse->starts_with(NugetAdresse) || adresse->find_first_of("?#") != std::string::npos)
        return std::nullopt;
    return adresse;
}

// Completes a package that has no digest with the one from its catalogue entry. On success the
// result holds exactly one package, on failure only the error.
Paketspiegel::Ergebnis Paketspiegel::MitNugetKatalog(const Spiegelpaket& paket, std::string_view katalog) {
    auto fehler = [&](std::string grund) {
        return Ergebnis{.Pakete = {}, .Fehler = Bezeichnung(paket) + ": " + grund};
    };
    auto dokument = Dokument(katalog);
    if (!dokument || !dokument->is_object()) return fehler("der Katalogeintrag der Registry ist kein gültiges JSON.");
    auto id = TextVon(*dokument, "id");
    auto fassung = TextVon(*dokument, "version");
    // The entry must describe this very package, or the digest of another one would be attached to
    // it. Case is ignored since NuGet ids do not depend on it.
    if (!id || !fassung || !plattform::Text::GleichOhneFall(*id, paket.Name) ||
        !plattform::Text::GleichOhneFall(*fassung, paket.Fassung))
        return fehler("der Katalogeintrag der Registry gehört zu „" + id.value_or("") + "“ " + fassung.value_or("") +
                      ".");
    auto art = TextVon(*dokument, "packageHashAlgorithm");
    // The registry writes the digest in Base64; 64 decoded bytes become the 128 hex digits that
    // Ladbar expects.
    auto hash = AusBase64(TextVon(*dokument, "packageHash"), 64);
    if (!art || !plattform::Text::GleichOhneFall(*art, "SHA512") || !hash)
        return fehler("die Registry nennt keine gültige SHA-512-Prüfsumme.");
    // Works on a copy, so the caller's package keeps its missing digest.
    auto mit = paket;
    mit.HashArt = "sha512";
    mit.Hash = *hash;
    return {.Pakete = {std::move(mit)}, .Fehler = std::nullopt};
}

}  // namespace orvane::modell
