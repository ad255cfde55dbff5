#include "helfer/auftraege/Bauausfuehrer.h"

#include <gtest/gtest.h>

#include "helfer/fremdbau/Paketlader.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/HerstellerAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using modell::Spiegelpaket;

// The lock file format wants the raw digest bytes in Base64. The cache key and the mirror file
// name are built from the hexadecimal form of the same digest instead.
std::string integritaet(std::string_view inhalt) {
    auto bytes = plattform::Sha512(plattform::AlsBytes(inhalt));
    return "sha512-" + plattform::Base64::Kodiere(bytes);
}

struct Spiegel {
    attrappen::HerstellerAttrappe hersteller{modell::Paketspiegel::FesteServer()};
    attrappen::TempOrdner ordner;
    fs::path cache = ordner / "einstellungen" / "paketspiegel";
    std::shared_ptr<Paketlader> lader =
        std::make_shared<Paketlader>(HttpPaketquelle::Standard(hersteller.Optionen()), cache);
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>("http://127.0.0.1:9/", "k");
    // Both callbacks answer with nothing, so the expected results cannot depend on programs found
    // through them.
    Bauausfuehrer ausfuehrer{kunde, kunde, std::make_shared<BauStarter>(), kunde::HelferEinstellungen{},
                             [](std::string_view) { return std::optional<std::string>(); },
                             [] { return std::vector<std::string>(); }};
    Spiegel() { ausfuehrer.SetzePaketlader(lader); }

    fs::path quelle = ordner / "arbeit" / "quelle";
    fs::path arbeit = ordner / "arbeit";

    // An npm source whose lock file pins packages a and b, served by the stand-in registry.
    void NpmQuelle(std::string_view inhaltB, std::string_view geliefertB) {
        // The digest of b comes from inhaltB while the registry serves geliefertB. Equal texts
        // give a valid package, different ones a wrong download; package a is right in both cases.
        // The entry with the empty name is the project itself and has no address to load.
        std::string lock = R"({"lockfileVersion":3,"packages":{"":{"name":"x"},)"
                           R"("node_modules/a":{"version":"1.0.0","resolved":"https://registry.npmjs.org/a/-/a-1.0.0.tgz","integrity":")" +
                           integritaet("paket a") + R"("},)"
                           R"("node_modules/b":{"version":"2.0.0","resolved":"https://registry.npmjs.org/b/-/b-2.0.0.tgz","integrity":")" +
                           integritaet(inhaltB) + R"("}}})";
        ordner.Schreibe("arbeit/quelle/package-lock.json", lock);
        hersteller.Antworte("registry.npmjs.org", "/a/-/a-1.0.0.tgz", {.Inhalt = "paket a"});
        hersteller.Antworte("registry.npmjs.org", "/b/-/b-2.0.0.tgz", {.Inhalt = std::string(geliefertB)});
    }

    std::pair<std::set<std::string>, std::optional<std::string>> Spiegle(Mitschrift& m) {
        // The callback for the runtime query answers with exit code 1, which would matter for
        // dotnet but must not disturb npm. The path /w/spiegel is what gets written into the lock
        // file; the files themselves land in the folder spiegel below arbeit.
        return ausfuehrer.SpiegelnAsync(
            "npm", {.Ziel = "linux-x64", .Form = "ordner", .Name = "x"}, arbeit, quelle, "auf pc1",
            [](std::chrono::milliseconds, std::stop_token) { return std::pair<std::int32_t, std::string>{1, ""}; },
            "/w/spiegel", std::chrono::steady_clock::now() + std::chrono::minutes(5), m, {});
    }

    std::vector<fs::path> Cachedateien() const {
        std::vector<fs::path> d;
        // With the error code a missing cache folder gives an empty list instead of an exception.
        std::error_code f;
        for (fs::directory_iterator it(cache, f), e; !f && it != e; ++it) d.push_back(it->path());
        return d;
    }
};

TEST(Paketspiegeln, NpmPaketeLandenImSpiegelUndKommenBeimZweitenMalAusDemZwischenspeicher) {
    Spiegel s;
    s.NpmQuelle("paket b", "paket b");
    Mitschrift m(8000);
    auto [arten, fehler] = s.Spiegle(m);
    ASSERT_EQ(fehler, std::nullopt);
    EXPECT_EQ(arten, std::set<std::string>{"npm"});
    std::vector<std::string> dateien;
    for (const auto& e : fs::directory_iterator(s.arbeit / "spiegel" / "npm")) dateien.push_back(e.path().filename());
    EXPECT_EQ(dateien.size(), 2u);
    auto lock = plattform::Datei::LiesText(s.quelle / "package-lock.json");
    EXPECT_NE(lock.find("file:/w/spiegel/npm/"), std::string::npos);
    EXPECT_EQ(lock.find("https://registry.npmjs.org"), std::string::npos);
    // The leading space keeps a count such as 10 from matching.
    EXPECT_NE(m.Text().find(" 0 aus dem Zwischenspeicher"), std::string::npos) << m.Text();

    // The first run replaced the registry addresses with file paths, so the lock file has to be
    // restored before the same packages can be mirrored again.
    s.NpmQuelle("paket b", "paket b");
    Mitschrift zweite(8000);
    // Clears the requests of the first run. The registry could still answer, so an empty list at
    // the end shows that the cache alone served both packages.
    s.hersteller.VergissAnfragen();
    ASSERT_EQ(s.Spiegle(zweite).second, std::nullopt);
    EXPECT_NE(zweite.Text().find("2 aus dem Zwischenspeicher"), std::string::npos) << zweite.Text();
    EXPECT_TRUE(s.hersteller.Anfragen().empty());
}

TEST(Paketspiegeln, FalschePruefsummeHinterlaesstNichts) {
    Spiegel s;
    s.NpmQuelle("paket b", "etwas anderes");
    Mitschrift m(8000);
    auto [arten, fehler] = s.Spiegle(m);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(*fehler, "[Paketquellen-Spiegel] b 2.0.0: die Prüfsumme (sha512) stimmt nicht mit der Sperrdatei "
                       "überein – nicht gebaut.");
    // Package a may stay in the cache, as its digest was right. Neither a partial file nor
    // anything under the key of the expected b may remain, or a later run could take it for a
    // finished download.
    for (const auto& d : s.Cachedateien()) {
        EXPECT_EQ(d.string().find(".teil"), std::string::npos) << d;
        EXPECT_NE(d.filename().string(), Paketlader::Schluessel({.HashArt = "sha512", .Hash = plattform::Sha512Hex(std::string_view("paket b"))}));
    }
}

TEST(Paketspiegeln, VerdorbenerZwischenspeicherWirdNeuGeladen) {
    Spiegel s;
    s.NpmQuelle("paket b", "paket b");
    Mitschrift m(8000);
    ASSERT_EQ(s.Spiegle(m).second, std::nullopt);
    // The names still match the pinned digests while the contents no longer do. A cache hit must
    // therefore be checked by hashing the file, not by its name.
    for (const auto& d : s.Cachedateien()) plattform::Datei::Ersetze(d, std::string_view("verdorben"));
    s.NpmQuelle("paket b", "paket b");
    Mitschrift zweite(8000);
    ASSERT_EQ(s.Spiegle(zweite).second, std::nullopt);
    EXPECT_NE(zweite.Text().find(" 0 aus dem Zwischenspeicher"), std::string::npos) << zweite.Text();
    // Mirror files are named after the first 32 of the 128 hexadecimal digits of the digest. The
    // content shows that the fresh download was used.
    EXPECT_EQ(plattform::Datei::LiesText(s.arbeit / "spiegel" / "npm" /
                                         (plattform::Sha512Hex(std::string_view("paket a")).substr(0, 32) + ".tgz")),
              "paket a");
}

// The digest is computed from inhalt, so a test that downloads must pass the text its registry
// serves. The default is enough where the call is expected to fail before that.
Spiegelpaket paket(std::string url, std::string inhalt = "x") {
    return {.Quelle = "npm", .Name = "p", .Fassung = "1", .Url = std::move(url), .HashArt = "sha512",
            .Hash = plattform::Sha512Hex(std::string_view(inhalt)), .Datei = "p.tgz"};
}

TEST(Paketlader, AdressenAusserhalbDerFestenServerVorJederAnfrage) {
    Spiegel s;
    const std::string liste = "api.nuget.org, registry.npmjs.org, static.crates.io";
    // One deviation per address: plain HTTP, another port, user information before the host, and a
    // host outside the list.
    for (std::string url : {"http://registry.npmjs.org/p.tgz", "https://registry.npmjs.org:8443/p.tgz",
                            "https://u@registry.npmjs.org/p.tgz", "https://example.org/p.tgz"}) {
        // The valid package comes first on purpose. If addresses were checked one by one while
        // loading, it would already have caused a request, which the check after the loop would
        // find.
        std::vector<Spiegelpaket> pakete{paket("https://registry.npmjs.org/gut.tgz"), paket(url)};
        try {
            s.lader->LadenAsync(&pakete, s.arbeit / "spiegel", {});
            ADD_FAILURE() << url;
        } catch (const plattform::UngueltigeDaten& e) {
            EXPECT_EQ(std::string(e.Meldung()), "p: " + url + " liegt nicht auf einem der festen Server (" + liste + ").");
        }
    }
    EXPECT_TRUE(s.hersteller.Anfragen().empty());
    auto schlecht = paket("https://registry.npmjs.org/p.tgz");
    // The file name is joined to a folder later, so a name that leads out of it is refused
    // together with the address checks.
    schlecht.Datei = "../p.tgz";
    EXPECT_THROW(Paketlader::Adresse(schlecht), plattform::UngueltigeDaten);
    // Without a digest nothing is loaded.
    auto ohne = paket("https://registry.npmjs.org/p.tgz");
    ohne.HashArt = ohne.Hash = "";
    std::vector<Spiegelpaket> pakete{ohne};
    EXPECT_THROW(s.lader->LadenAsync(&pakete, s.arbeit / "spiegel", {}), plattform::UngueltigeDaten);
    // A null list is a caller's error and has its own exception type, unlike bad package data.
    EXPECT_THROW(s.lader->LadenAsync(nullptr, s.arbeit, {}), plattform::ArgumentFehler);
}

TEST(Paketlader, UmleitungIstEinFehler) {
    Spiegel s;
    // The target lies on the same permitted server, so the redirect itself is refused and not its
    // destination.
    s.hersteller.Leite("registry.npmjs.org", "/p.tgz", "https://registry.npmjs.org/q.tgz");
    std::vector<Spiegelpaket> pakete{paket("https://registry.npmjs.org/p.tgz")};
    try {
        s.lader->LadenAsync(&pakete, s.arbeit / "spiegel", {});
        ADD_FAILURE();
    } catch (const plattform::HttpFehler& e) {
        EXPECT_STREQ(e.Meldung(), "registry.npmjs.org antwortet mit 302 für /p.tgz.");
    }
}

TEST(Paketlader, GroesseUndAlterImZwischenspeicher) {
    Spiegel s;
    // The limit is 4 bytes: "vier" has exactly 4 and passes, "fuenf" has 5 and fails. The message
    // shows the limit in whole megabytes, hence the 0.
    Paketlader klein(HttpPaketquelle::Standard(s.hersteller.Optionen()), s.cache, {.ProPaket = 4});
    s.hersteller.Antworte("registry.npmjs.org", "/vier.tgz", {.Inhalt = "vier"});
    s.hersteller.Antworte("registry.npmjs.org", "/fuenf.tgz", {.Inhalt = "fuenf"});
    auto vier = paket("https://registry.npmjs.org/vier.tgz", "vier");
    EXPECT_EQ(klein.EinesAsync(vier, s.arbeit, {}).first, 4);
    try {
        klein.EinesAsync(paket("https://registry.npmjs.org/fuenf.tgz", "fuenf"), s.arbeit, {});
        ADD_FAILURE();
    } catch (const plattform::UngueltigeDaten& e) {
        EXPECT_STREQ(e.Meldung(), "p 1 ist grösser als 0 MB.");
    }

    // A file unused for 31 days goes, one used now stays.
    auto alt = s.ordner.Schreibe("einstellungen/paketspiegel/sha512-alt", "alt");
    // The age is taken from the modification time, so setting it back by 31 * 24 = 744 hours is
    // enough. The file for vier was stored a moment ago and has to survive the same clean-up.
    fs::last_write_time(alt, fs::file_time_type::clock::now() - std::chrono::hours(24 * 31));
    klein.Aufraeumen();
    EXPECT_FALSE(fs::exists(alt));
    EXPECT_TRUE(fs::exists(s.cache / Paketlader::Schluessel(vier)));
}

TEST(Paketspiegeln, DotnetPaketbauBrauchtKeineLaufzeitabfrage) {
    Spiegel s;
    // The lock file lies in a subfolder and is still found. Its contentHash is the bare Base64
    // digest, without the prefix npm uses.
    s.ordner.Schreibe("arbeit/quelle/app/packages.lock.json",
                      R"({"version":1,"dependencies":{"net8.0":{"Nett":{"type":"Direct","resolved":"1.0.0","contentHash":")" +
                          plattform::Base64::Kodiere(plattform::Sha512(plattform::AlsBytes(std::string_view("nupkg")))) +
                          R"("}}}})");
    // The package is called Nett in the lock file, but the address and the file name use lower
    // case.
    s.hersteller.Antworte("api.nuget.org", "/v3-flatcontainer/nett/1.0.0/nett.1.0.0.nupkg", {.Inhalt = "nupkg"});
    bool gefragt = false;
    auto laufzeiten = [&](std::chrono::milliseconds, std::stop_token) {
        // Records that the query happened and then fails it. A form that needs the runtimes must
        // end in an error, one that does not must succeed with the flag still false.
        gefragt = true;
        return std::pair<std::int32_t, std::string>{1, ""};
    };
    auto spiegle = [&](std::string form, Mitschrift& m) {
        return s.ausfuehrer.SpiegelnAsync("dotnet", {.Ziel = "linux-x64", .Form = std::move(form), .Name = "x"}, s.arbeit,
                                          s.quelle, "im Abbild bau:1", laufzeiten, "/w/spiegel",
                                          std::chrono::steady_clock::now() + std::chrono::minutes(5), m, {});
    };
    Mitschrift m(8000);
    auto [arten, fehler] = spiegle("nupkg", m);
    ASSERT_EQ(fehler, std::nullopt);
    EXPECT_EQ(arten, std::set<std::string>{"nuget"});
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(plattform::Datei::LiesText(s.arbeit / "spiegel" / "nuget" / "nett.1.0.0.nupkg"), "nupkg");

    // The message repeats the place passed by the caller and the exit code of the query.
    EXPECT_EQ(spiegle("ordner", m).second, "[Paketquellen-Spiegel] Die Laufzeit im Abbild bau:1 liess sich nicht "
                                           "bestimmen (dotnet --list-runtimes endete mit 1).");
    EXPECT_TRUE(gefragt);
}

TEST(Paketspiegeln, OhneSperrdateiUndPfadhelfer) {
    Spiegel s;
    fs::create_directories(s.quelle / "sub" / "tief");
    Mitschrift m(8000);
    // A source without a lock file is not an error: no kinds, no message, only a note in the
    // transcript.
    EXPECT_EQ(s.Spiegle(m), (std::pair<std::set<std::string>, std::optional<std::string>>{}));
    EXPECT_NE(m.Text().find("Keine Sperrdatei in der Quelle"), std::string::npos);

    // One lock file lies above the source root and one inside it. The search climbs from the start
    // folder and must stop at the root, so from sub/tief it finds the one in sub.
    s.ordner.Schreibe("arbeit/Cargo.lock", "");
    s.ordner.Schreibe("arbeit/quelle/sub/Cargo.lock", "");
    EXPECT_EQ(Bauausfuehrer::Sperrdatei(s.quelle, s.quelle / "sub" / "tief", "Cargo.lock"), s.quelle / "sub" / "Cargo.lock");
    // Never above the root.
    EXPECT_EQ(Bauausfuehrer::Sperrdatei(s.quelle / "sub" / "tief", s.quelle / "sub" / "tief", "Cargo.lock"), std::nullopt);
    s.ordner.Schreibe("arbeit/quelle/sub/x.csproj", "");
    // A path to a file gives the folder that holds it. A path that does not exist is returned as
    // it is below the source, and without a path the source itself is the project folder.
    EXPECT_EQ(Bauausfuehrer::Projektordner(s.quelle, "sub/x.csproj"), fs::absolute(s.quelle) / "sub");
    EXPECT_EQ(Bauausfuehrer::Projektordner(s.quelle, "fehlt"), fs::absolute(s.quelle) / "fehlt");
    EXPECT_EQ(Bauausfuehrer::Projektordner(s.quelle, std::nullopt), s.quelle);
}

}  // namespace
}  // namespace orvane::helfer
