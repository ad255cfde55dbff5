#include <gtest/gtest.h>


#include "tests/attrappen/Testdaten.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Base64.h"
#include "plattform/Krypto.h"

namespace orvane::modell {
namespace {

using P = Paketspiegel;

std::string Lade(const std::string& name) { return attrappen::Testdatei("modell/ressourcen/" + name); }

std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    auto stelle = text.find(alt);
    if (stelle == std::string::npos) throw std::runtime_error("nicht gefunden: " + alt);
    return text.replace(stelle, alt.size(), neu);
}

// The fixtures' digests are those of short texts, so the tests can recompute them.
std::string Sha512(std::string_view text) { return plattform::Sha512Hex(text); }
std::string Sha512Base64(std::string_view text) { return plattform::Base64::Kodiere(plattform::Sha512(plattform::AlsBytes(text))); }

TEST(PaketspiegelSperrdateien, NugetLockFile) {
    auto e = P::AusNuget(Lade("packages.lock.json"));
    ASSERT_EQ(e.Fehler, std::nullopt);
    ASSERT_EQ(e.Pakete.size(), 3u);  // the project reference is skipped, the package of two targets kept once
    const auto& nj = e.Pakete[0];
    EXPECT_EQ(nj, (Spiegelpaket{.Quelle = "nuget",
                                .Name = "Newtonsoft.Json",
                                .Fassung = "13.0.3",
                                .Url = "https://api.nuget.org/v3-flatcontainer/newtonsoft.json/13.0.3/"
                                       "newtonsoft.json.13.0.3.nupkg",
                                .HashArt = "sha512",
                                .Hash = Sha512("Newtonsoft.Json 13.0.3"),
                                .Datei = "newtonsoft.json.13.0.3.nupkg"}));
    EXPECT_EQ(e.Pakete[1].Name, "Serilog");
    EXPECT_EQ(e.Pakete[2].Name, "runtime.linux-x64.Microsoft.DotNet.ILCompiler");
    EXPECT_EQ(e.Pakete[2].Datei, "runtime.linux-x64.microsoft.dotnet.ilcompiler.8.0.11.nupkg");
}

TEST(PaketspiegelSperrdateien, NugetRefusals) {
    const auto datei = Lade("packages.lock.json");
    const auto nj = Sha512Base64("Newtonsoft.Json 13.0.3");
    // The second target names the same package with another digest.
    auto zwei = datei;
    zwei.replace(zwei.rfind(nj), nj.size(), Sha512Base64("anders"));
    EXPECT_EQ(P::AusNuget(zwei).Fehler, "NuGet: Newtonsoft.Json 13.0.3 mit zwei Prüfsummen.");
    EXPECT_TRUE(P::AusNuget(zwei).Pakete.empty());

    struct Fall {
        std::string text;
        std::optional<std::string> fehler;
    };
    const std::vector<Fall> faelle = {
        {R"({"version":1})", std::nullopt},
        {R"({"dependencies":[]})", std::nullopt},
        {R"({"dependencies":{"net8.0":{"A":{"type":"Direct","contentHash":")" + nj + R"("}}}})",
         "NuGet: ungültiges Paket „A“ ."},
        {R"({"dependencies":{"net8.0":{"A/../B":{"resolved":"1.0","contentHash":")" + nj + R"("}}}})",
         "NuGet: ungültiges Paket „A/../B“ 1.0."},
        {R"({"dependencies":{"net8.0":{"A":{"resolved":"v1","contentHash":")" + nj + R"("}}}})",
         "NuGet: ungültiges Paket „A“ v1."},
        {R"({"dependencies":{"net8.0":{"A":{"resolved":"1.0"}}}})", "NuGet: A 1.0 hat keinen gültigen contentHash."},
        {R"({"dependencies":{"net8.0":{"A":{"resolved":"1.0","contentHash":"abc"}}}})",
         "NuGet: A 1.0 hat keinen gültigen contentHash."},
        {R"({"dependencies":{"net8.0":{"A":{"resolved":"1.0","contentHash":")" +
             plattform::Base64::Kodiere(std::string(32, 'x')) + R"("}}}})",
         "NuGet: A 1.0 hat keinen gültigen contentHash."},
    };
    for (const auto& f : faelle) {
        auto e = P::AusNuget(f.text);
        EXPECT_EQ(e.Fehler, f.fehler) << f.text;
        EXPECT_TRUE(e.Pakete.empty());
    }
    auto kaputt = P::AusNuget("{\"dependencies\":");
    ASSERT_TRUE(kaputt.Fehler);
    EXPECT_TRUE(kaputt.Fehler->starts_with("packages.lock.json ist kein gültiges JSON: ")) << *kaputt.Fehler;
}

TEST(PaketspiegelSperrdateien, NpmLockFile) {
    auto e = P::AusNpm(Lade("package-lock.json"));
    ASSERT_EQ(e.Fehler, std::nullopt);
    // left-pad from two install paths once; the linked workspace and the entry without an
    // address are skipped; the nested package is named by its last path part.
    ASSERT_EQ(e.Pakete.size(), 3u);
    const auto hash = Sha512("left-pad-1.3.0");
    EXPECT_EQ(e.Pakete[0], (Spiegelpaket{.Quelle = "npm",
                                         .Name = "left-pad",
                                         .Fassung = "1.3.0",
                                         .Url = "https://registry.npmjs.org/left-pad/-/left-pad-1.3.0.tgz",
                                         .HashArt = "sha512",
                                         .Hash = hash,
                                         .Datei = hash.substr(0, 32) + ".tgz"}));
    EXPECT_EQ(e.Pakete[1].Name, "chalk");
    EXPECT_EQ(e.Pakete[1].Hash, Sha512("chalk-5.3.0"));  // the sha512 piece after the sha1 one
    EXPECT_EQ(e.Pakete[2].Name, "ansi-styles");
    EXPECT_EQ(e.Pakete[2].Fassung, "6.2.1");
}

TEST(PaketspiegelSperrdateien, NpmRefusals) {
    const auto integritaet = "sha512-" + Sha512Base64("x");
    auto eintrag = [&](const std::string& resolved, const std::string& integrity) {
        return R"({"lockfileVersion":3,"packages":{"":{"name":"w"},"node_modules/x":{"resolved":")" + resolved +
               R"(","integrity":")" + integrity + R"("}}})";
    };
    const std::string gut = "https://registry.npmjs.org/x/-/x-1.0.0.tgz";
    auto fremd = [](const std::string& url) {
        return "npm: x kommt nicht von registry.npmjs.org (" + url + "); der Spiegel lädt nur von dort.";
    };
    struct Fall {
        std::string text;
        std::optional<std::string> fehler;
    };
    const std::vector<Fall> faelle = {
        {eintrag(gut, integritaet), std::nullopt},
        {eintrag(gut + "?x=1", integritaet), fremd(gut + "?x=1")},
        {eintrag(gut + "#x", integritaet), fremd(gut + "#x")},
        {eintrag("https://registry.npmjs.org/x/-/x-1.0.0.tar.gz", integritaet),
         fremd("https://registry.npmjs.org/x/-/x-1.0.0.tar.gz")},
        {eintrag("https://registry.npmjs.org/../x.tgz", integritaet), fremd("https://registry.npmjs.org/../x.tgz")},
        {eintrag("https://registry.npmjs.org.evil.example/x.tgz", integritaet),
         fremd("https://registry.npmjs.org.evil.example/x.tgz")},
        {eintrag("http://registry.npmjs.org/x/-/x-1.0.0.tgz", integritaet),
         fremd("http://registry.npmjs.org/x/-/x-1.0.0.tgz")},
        {eintrag("git+ssh://git@example.org/x.git#abc", integritaet), fremd("git+ssh://git@example.org/x.git#abc")},
        {eintrag(gut, "sha1-3lJ0iYmCvnCS2xYlTTSFBD4O9ts="), "npm: x hat keine sha512-Prüfsumme (integrity)."},
        {eintrag(gut, "sha512-kurz"), "npm: x hat keine sha512-Prüfsumme (integrity)."},
        {eintrag(gut, ""), "npm: x hat keine sha512-Prüfsumme (integrity)."},
        {R"({"lockfileVersion":1,"dependencies":{}})",
         "package-lock.json braucht lockfileVersion 2 oder 3 (mit „packages“): mit npm 7 oder neuer neu erzeugen."},
    };
    for (const auto& f : faelle) {
        auto e = P::AusNpm(f.text);
        EXPECT_EQ(e.Fehler, f.fehler) << f.text;
        EXPECT_EQ(e.Pakete.empty(), f.fehler.has_value());
    }
    // No version: the empty text.
    EXPECT_EQ(P::AusNpm(eintrag(gut, integritaet)).Pakete.at(0).Fassung, "");
    EXPECT_TRUE(P::AusNpm("[").Fehler->starts_with("package-lock.json ist kein gültiges JSON: "));
}

TEST(PaketspiegelSperrdateien, CargoLockFile) {
    const auto datei = Lade("Cargo.lock");
    auto e = P::AusCargo(datei);
    ASSERT_EQ(e.Fehler, std::nullopt);
    ASSERT_EQ(e.Pakete.size(), 2u);  // the workspace member has no source
    EXPECT_EQ(e.Pakete[0], (Spiegelpaket{.Quelle = "crates",
                                         .Name = "cfg-if",
                                         .Fassung = "1.0.0",
                                         .Url = "https://static.crates.io/crates/cfg-if/cfg-if-1.0.0.crate",
                                         .HashArt = "sha256",
                                         .Hash = plattform::Sha256Hex(std::string_view("cfg-if-1.0.0")),
                                         .Datei = "cfg-if-1.0.0.crate"}));
    EXPECT_EQ(e.Pakete[1].Name, "itoa");  // from the sparse index

    std::string crlf;
    for (char c : datei) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(P::AusCargo(crlf).Pakete, e.Pakete);
}

TEST(PaketspiegelSperrdateien, CargoRefusals) {
    const auto datei = Lade("Cargo.lock");
    const std::string git = "git+https://github.com/example/cfg-if?branch=main#8a0f3c1";
    struct Fall {
        std::string text;
        std::string fehler;
    };
    const std::vector<Fall> faelle = {
        {Ersetzt(datei, "registry+https://github.com/rust-lang/crates.io-index", git),
         "Cargo: cfg-if 1.0.0 kommt nicht von crates.io (" + git + "); der Spiegel lädt nur von dort."},
        {Ersetzt(datei, "sparse+https://index.crates.io/", "sparse+https://index.crates.io"),
         "Cargo: itoa 1.0.11 kommt nicht von crates.io (sparse+https://index.crates.io); der Spiegel lädt nur von "
         "dort."},
        {Ersetzt(datei, plattform::Sha256Hex(std::string_view("itoa-1.0.11")),
                 plattform::Text::Gross(plattform::Sha256Hex(std::string_view("itoa-1.0.11")))),
         "Cargo: itoa 1.0.11 hat keine gültige checksum."},
        {Ersetzt(datei, "checksum = \"" + plattform::Sha256Hex(std::string_view("cfg-if-1.0.0")) + "\"", ""),
         "Cargo: cfg-if 1.0.0 hat keine gültige checksum."},
        {Ersetzt(datei, "name = \"itoa\"", "name = \"../itoa\""), "Cargo: ungültiges Crate „../itoa“ 1.0.11."},
        {Ersetzt(datei, "version = \"1.0.11\"", "version = \"v1\""), "Cargo: ungültiges Crate „itoa“ v1."},
    };
    for (const auto& f : faelle) {
        auto e = P::AusCargo(f.text);
        EXPECT_EQ(e.Fehler, f.fehler);
        EXPECT_TRUE(e.Pakete.empty());
    }
    EXPECT_TRUE(P::AusCargo("").Pakete.empty());
    EXPECT_EQ(P::AusCargo("").Fehler, std::nullopt);
}

TEST(PaketspiegelSperrdateien, Base64AndNames) {
    const std::string b64 = Sha512Base64("x");
    EXPECT_EQ(P::AusBase64(b64, 64), Sha512("x"));
    EXPECT_EQ(P::AusBase64(plattform::Base64::Kodiere(std::string(63, 'a')), 64), std::nullopt);
    EXPECT_EQ(P::AusBase64(plattform::Base64::Kodiere(std::string(65, 'a')), 64), std::nullopt);
    EXPECT_EQ(P::AusBase64("*nicht*", 64), std::nullopt);
    EXPECT_EQ(P::AusBase64("", 0), std::nullopt);
    EXPECT_EQ(P::AusBase64(std::nullopt, 64), std::nullopt);

    for (const char* name : {"Newtonsoft.Json", "cfg-if", "a_b", "x"}) EXPECT_TRUE(P::GueltigerName(name)) << name;
    for (const char* name : {".hidden", "a..b", "a/b", "a b", "", "@scope/x", "ä"}) EXPECT_FALSE(P::GueltigerName(name)) << name;
    EXPECT_TRUE(P::GueltigerName(std::string(128, 'a')));
    EXPECT_FALSE(P::GueltigerName(std::string(129, 'a')));
    EXPECT_FALSE(P::GueltigerName(std::nullopt));

    for (const char* f : {"1.0.0-beta.1+build.5", "0", "13.0.3"}) EXPECT_TRUE(P::GueltigeFassung(f)) << f;
    for (const char* f : {"v1.0", "1..0", "", "1.0 ", "1/0", "-1"}) EXPECT_FALSE(P::GueltigeFassung(f)) << f;
    EXPECT_TRUE(P::GueltigeFassung("1" + std::string(63, '0')));
    EXPECT_FALSE(P::GueltigeFassung("1" + std::string(64, '0')));
}

}  // namespace
}  // namespace orvane::modell
