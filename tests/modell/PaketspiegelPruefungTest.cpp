/*
 * Tests the checks a package must pass before the mirror takes it in. Ladbar judges the
 * description alone: server, digest and file name. PruefeInhalt and PruefeDatei then compare the
 * loaded bytes with the digest. Runtime packs start without one, so their path is longer:
 * registration address, catalogue address, catalogue entry, and from that a package with a digest
 * that goes through the same checks. Refusals are returned as a German sentence, and no value
 * means accepted.
 */
#include <gtest/gtest.h>

#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Base64.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::modell {
namespace {

using P = Paketspiegel;

// The content is arbitrary, as only its digest matters here. The blank after \x04 is needed: a hex
// escape takes in every following hex digit, so an "e" directly behind it would be swallowed.
const std::string Inhalt = "PK\x03\x04 ein kleines Paket";

plattform::ByteSicht Bytes(const std::string& text) { return plattform::AlsBytes(text); }

// Returns a fresh, acceptable package on each call, so a test can spoil one field without touching
// the others. The digest is calculated from Inhalt and therefore fits the bytes used below.
Spiegelpaket Crate() {
    return {.Quelle = "crates",
            .Name = "itoa",
            .Fassung = "1.0.11",
            .Url = "https://static.crates.io/crates/itoa/itoa-1.0.11.crate",
            .HashArt = "sha256",
            .Hash = plattform::Sha256Hex(Inhalt),
            .Datei = "itoa-1.0.11.crate"};
}

TEST(PaketspiegelPruefung, OnlyKnownDigestsFromFixedServersMayBeLoaded) {
    EXPECT_EQ(P::Ladbar(Crate()), std::nullopt);
    // Changes one field of a fresh package and returns the refusal. Acceptance becomes "<ladbar>",
    // so an unexpected pass fails as a readable text comparison.
    auto mit = [](auto aendern) {
        auto p = Crate();
        aendern(p);
        return P::Ladbar(p).value_or("<ladbar>");
    };
    const std::string woanders = "Cargo: „itoa“ 1.0.11 soll von „";
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.Url = "https://example.org/itoa.crate"; }),
              woanders + "https://example.org/itoa.crate“ kommen; der Spiegel lädt nur von api.nuget.org, "
                         "registry.npmjs.org und static.crates.io.");
    // Near misses: plain http, the right host continued by another domain, no path after the host,
    // user details before the host, and no scheme. A simple search for the host name in the
    // address would let them through.
    for (const char* url : {"http://static.crates.io/crates/itoa.crate", "https://static.crates.io.example.org/x",
                            "https://static.crates.io", "https://user@static.crates.io/x", "static.crates.io/x"})
        EXPECT_TRUE(mit([&](Spiegelpaket& p) { p.Url = url; }).starts_with(woanders)) << url;
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.Hash = ""; }),
              "Cargo: „itoa“ 1.0.11 hat keine bekannte Prüfsumme; ungeprüfte Pakete nimmt der Spiegel nicht auf.");
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.HashArt = ""; }),
              "Cargo: „itoa“ 1.0.11 hat keine bekannte Prüfsumme; ungeprüfte Pakete nimmt der Spiegel nicht auf.");
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.HashArt = "md5"; }), "Cargo: „itoa“ 1.0.11 hat eine unbrauchbare Prüfsumme (md5).");
    // The digest length must fit the named method: SHA-256 has 64 hex digits, SHA-512 has 128.
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.HashArt = "sha512"; }),
              "Cargo: „itoa“ 1.0.11 hat eine unbrauchbare Prüfsumme (sha512).");  // 64 digits are no SHA-512
    // The length is still 64, but x is no hex digit.
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.Hash.back() = 'x'; }),
              "Cargo: „itoa“ 1.0.11 hat eine unbrauchbare Prüfsumme (sha256).");
    // The file name must not lead out of the folder it is stored in.
    EXPECT_EQ(mit([](Spiegelpaket& p) { p.Datei = "../itoa.crate"; }),
              "Cargo: „itoa“ 1.0.11 hat den unbrauchbaren Dateinamen „../itoa.crate“.");
}

TEST(PaketspiegelPruefung, LoadedBytesMustHaveTheDigest) {
    auto p = Crate();
    EXPECT_EQ(P::PruefeInhalt(p, Bytes(Inhalt)), std::nullopt);
    p.Hash = plattform::Text::Gross(p.Hash);  // letter case does not matter
    EXPECT_EQ(P::PruefeInhalt(p, Bytes(Inhalt)), std::nullopt);
    // The message gives the calculated digest first and the expected one second.
    auto falsch = P::PruefeInhalt(Crate(), Bytes(Inhalt + "!"));
    EXPECT_EQ(falsch, "Cargo: „itoa“ 1.0.11 hat die Prüfsumme " + plattform::Sha256Hex(Inhalt + "!") + " statt " +
                          Crate().Hash + "; der Spiegel nimmt es nicht auf.");

    // For npm the digest is SHA-512, here already in hex. HashArt, not the source, tells the two
    // methods apart in these descriptions.
    auto npm = Spiegelpaket{.Quelle = "npm", .Name = "left-pad", .Fassung = "1.3.0",
                            .Url = "https://registry.npmjs.org/left-pad/-/left-pad-1.3.0.tgz", .HashArt = "sha512",
                            .Hash = plattform::Sha512Hex(Inhalt), .Datei = "x.tgz"};
    EXPECT_EQ(P::PruefeInhalt(npm, Bytes(Inhalt)), std::nullopt);
    EXPECT_TRUE(P::PruefeInhalt(npm, Bytes("anders"))->starts_with("npm: „left-pad“ 1.3.0 hat die Prüfsumme "));

    attrappen::TempOrdner tmp;
    auto datei = tmp.Schreibe("itoa-1.0.11.crate", Inhalt);
    EXPECT_EQ(P::PruefeDatei(Crate(), datei), std::nullopt);
    // The name on disk differs from the package's Datei, and the content differs as well; the
    // digest of "?" cannot match.
    auto kaputt = tmp.Schreibe("kaputt.crate", "?");
    EXPECT_TRUE(P::PruefeDatei(Crate(), kaputt).has_value());
    // A package without a digest is refused before anything is read.
    auto ohne = Crate();
    ohne.Hash.clear();
    EXPECT_EQ(P::PruefeDatei(ohne, tmp / "gibt-es-nicht"), P::Ladbar(ohne));
}

TEST(PaketspiegelPruefung, RuntimePacksTakeTheRegistrysDigest) {
    // The first pack of the list is the runtime itself. It is refused at this stage because
    // Laufzeitpakete leaves its digest empty.
    auto pack = P::Laufzeitpakete("linux-x64", false, "8.0.11", std::nullopt).at(0);
    EXPECT_EQ(P::Ladbar(pack), "NuGet: „Microsoft.NETCore.App.Runtime.linux-x64“ 8.0.11 hat keine bekannte Prüfsumme; "
                               "ungeprüfte Pakete nimmt der Spiegel nicht auf.");
    // The registration address takes the id in lower case, with the version as the file name.
    EXPECT_EQ(P::NugetRegistrierung(pack), "https://api.nuget.org/v3/registration5-gz-semver2/"
                                           "microsoft.netcore.app.runtime.linux-x64/8.0.11.json");

    const std::string katalogAdresse =
        "https://api.nuget.org/v3/catalog0/data/2024.11.12.18.02.41/microsoft.netcore.app.runtime.linux-x64.8.0.11.json";
    // The catalogue address is accepted as a plain string on NuGet's server. Another host, an
    // object instead of a string, and text that is no JSON each give no value rather than an
    // exception.
    EXPECT_EQ(P::NugetKatalogAus(R"({"@id":"x","catalogEntry":")" + katalogAdresse + R"(","listed":true})"),
              katalogAdresse);
    EXPECT_EQ(P::NugetKatalogAus(R"({"catalogEntry":"https://example.org/v3/catalog0/x.json"})"), std::nullopt);
    EXPECT_EQ(P::NugetKatalogAus(R"({"catalogEntry":{"@id":"x"}})"), std::nullopt);
    EXPECT_EQ(P::NugetKatalogAus("kein json"), std::nullopt);

    const std::string nupkg = "PK\x03\x04 runtime pack";
    // Builds a catalogue entry with the four fields that the cases below vary; the remaining
    // members are there to be ignored.
    auto katalog = [&](const std::string& id, const std::string& fassung, const std::string& art,
                       const std::string& hash) {
        return R"({"@type":["PackageDetails","catalog:Permalink"],"id":")" + id + R"(","version":")" + fassung +
               R"(","packageHash":")" + hash + R"(","packageHashAlgorithm":")" + art + R"(","packageSize":31})";
    };
    // The catalogue carries the raw 64-byte digest in Base64, 88 characters, while a Spiegelpaket
    // holds it as 128 hex digits. MitNugetKatalog has to convert, which the comparison with
    // Sha512Hex shows.
    const auto hash = plattform::Base64::Kodiere(plattform::Sha512(Bytes(nupkg)));
    auto e = P::MitNugetKatalog(pack, katalog("Microsoft.NETCore.App.Runtime.linux-x64", "8.0.11", "SHA512", hash));
    // Both assertions must stop the test here, because Pakete[0] is used next.
    ASSERT_EQ(e.Fehler, std::nullopt);
    ASSERT_EQ(e.Pakete.size(), 1u);
    const auto& geprueft = e.Pakete[0];
    EXPECT_EQ(geprueft.HashArt, "sha512");
    EXPECT_EQ(geprueft.Hash, plattform::Sha512Hex(nupkg));
    // The catalogue adds the digest but does not change where the package is loaded from.
    EXPECT_EQ(geprueft.Url, pack.Url);
    EXPECT_EQ(P::Ladbar(geprueft), std::nullopt);
    EXPECT_EQ(P::PruefeInhalt(geprueft, Bytes(nupkg)), std::nullopt);
    EXPECT_TRUE(P::PruefeInhalt(geprueft, Bytes(nupkg + "x")).has_value());

    const std::string vor = "NuGet: „Microsoft.NETCore.App.Runtime.linux-x64“ 8.0.11: ";
    // An entry for another id or version is refused even if its digest is well formed; otherwise
    // the bytes would be compared with a different package's digest. The message quotes id and
    // version as the entry spells them.
    EXPECT_EQ(P::MitNugetKatalog(pack, katalog("Microsoft.NETCore.App.Host.linux-x64", "8.0.11", "SHA512", hash)).Fehler,
              vor + "der Katalogeintrag der Registry gehört zu „Microsoft.NETCore.App.Host.linux-x64“ 8.0.11.");
    EXPECT_EQ(P::MitNugetKatalog(pack, katalog("microsoft.netcore.app.runtime.linux-x64", "8.0.12", "SHA512", hash)).Fehler,
              vor + "der Katalogeintrag der Registry gehört zu „microsoft.netcore.app.runtime.linux-x64“ 8.0.12.");
    // The value is a proper SHA-512 digest, but the entry names another method, so it is not used.
    EXPECT_EQ(P::MitNugetKatalog(pack, katalog("Microsoft.NETCore.App.Runtime.linux-x64", "8.0.11", "SHA256", hash)).Fehler,
              vor + "die Registry nennt keine gültige SHA-512-Prüfsumme.");
    EXPECT_EQ(P::MitNugetKatalog(pack, katalog("Microsoft.NETCore.App.Runtime.linux-x64", "8.0.11", "SHA512", "")).Fehler,
              vor + "die Registry nennt keine gültige SHA-512-Prüfsumme.");
    // Broken JSON is reported in Fehler like the other refusals, not thrown as NpmUmschreiben
    // does.
    EXPECT_EQ(P::MitNugetKatalog(pack, "[").Fehler, vor + "der Katalogeintrag der Registry ist kein gültiges JSON.");
    // Id and version in another letter case are the same package.
    EXPECT_EQ(P::MitNugetKatalog(pack, katalog("microsoft.netcore.app.runtime.linux-x64", "8.0.11", "sha512", hash)).Fehler,
              std::nullopt);
}

}  // namespace
}  // namespace orvane::modell
