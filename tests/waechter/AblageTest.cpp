// The release store on real folders and zip packages: nothing unverified is taken in, and
// activation replaces fixed copies, also one that is running.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/waechter/Fassungsbau.h"
#include "waechter/Lager.h"

namespace orvane::waechter {

namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

// The helper's text is 17 bytes and the other program's 3; the byte count in the file-by-file test
// is built from these sizes.
const std::map<std::string, std::string> Programme{{"orvane-steuerhof-helfer", "#!/bin/sh\nexit 0\n"},
                                                   {"orvane-steuerhof-mcp", "mcp"}};

// A source that delivers nothing. Taking in a whole package with it must succeed from the local
// file alone, so a test using it fails as soon as the store depends on a download.
class Keine : public IQuelle {
public:
    Zielantwort ZielAsync(std::string_view, std::stop_token) override { return {std::nullopt, false}; }
    bool PaketHolenAsync(std::string_view, const fs::path&, std::stop_token) override { return false; }
    bool BerichtAsync(const modell::Starterbericht&, std::stop_token) override { return false; }
};

// A missing folder gives an empty list, so a check for emptiness holds whether the store never
// made the folder or cleaned it up. The order of entries is unspecified, so the tests compare this
// list only when they expect at most one name.
std::vector<std::string> Inhalt(const fs::path& ordner) {
    std::vector<std::string> namen;
    if (!fs::exists(ordner)) return namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    return namen;
}

// A manifest package for file-by-file take-in, with the files it lists held apart by digest.
struct Einzeln {
    fs::path Paket;
    std::map<std::string, std::string> NachSha;
};

// The package holds nothing but manifest.json; the files' bytes exist only in NachSha, so a store
// that wants them must ask for them by digest. Paths and version go into the JSON without escaping
// and must therefore contain no quotes or backslashes. Two files with equal content share one
// NachSha entry, but each keeps its own manifest line.
Einzeln Manifestpaket(const TempOrdner& ort, const std::string& fassung, std::map<std::string, std::string> dateien) {
    std::string liste;
    Einzeln e;
    for (const auto& [pfad, inhalt] : dateien) {
        auto sha = plattform::Sha256Hex(inhalt);
        e.NachSha[sha] = inhalt;
        if (!liste.empty()) liste += ",";
        liste += R"({"pfad":")" + pfad + R"(","sha256":")" + sha + R"(","groesse":)" + std::to_string(inhalt.size()) + "}";
    }
    // The version is part of the package name, so several manifests can lie in the same folder
    // without overwriting each other.
    e.Paket = test::Paket(ort, "manifest-" + fassung,
                          {{"manifest.json", R"({"produkt":"orvane-steuerhof","fassung":")" + fassung +
                                                 R"(","rids":{"linux-x64":{"dateien":[)" + liste + "]}}}"}});
    return e;
}

}  // namespace

TEST(Ablage, WholePackageIsTakenInOnlyWhenDigestAndSignatureHold) {
    TempOrdner ort;
    Lager lager(ort / "daten", "linux-x64", test::OeffentlichSchluessel());
    Keine quelle;
    // The programs sit two folders deep. The checks on the release expect plugin/a.js directly
    // below it, so the leading folders must be dropped, and fremd.txt next to the programs must
    // not come along.
    auto paket = test::Paket(ort, "p", {{"tief/innen/orvane-steuerhof-helfer", "#!/bin/sh\n"},
                                        {"tief/innen/orvane-steuerhof-mcp", "mcp"},
                                        {"tief/innen/fremd.txt", "nicht übernommen"},
                                        {"tief/innen/plugin/a.js", "plugin"}});
    auto auftrag = test::Auftrag("1.0.0.2", paket);

    auto falsch = auftrag;
    falsch.Signatur = test::Auftrag("1.0.0.3", paket).Signatur;
    EXPECT_EQ(lager.AufnehmenAsync(paket, falsch, quelle, {}), "Paket 1.0.0.2: Signatur ungültig – nicht ausgeführt.");
    // Starting again from the good order leaves the digest as the one wrong field, so the refusal
    // must name the digest and not the signature.
    falsch = auftrag;
    falsch.Sha256 = std::string(64, '0');
    EXPECT_EQ(lager.AufnehmenAsync(paket, falsch, quelle, {}), "Paket 1.0.0.2: Prüfsumme stimmt nicht.");
    EXPECT_TRUE(Inhalt(lager.Fassungen()).empty());

    auto gross = auftrag;
    // Hex digits may come in either case: the digest in capitals must still match, and the
    // signature must still hold with it.
    gross.Sha256 = plattform::Text::Gross(gross.Sha256);
    ASSERT_EQ(lager.AufnehmenAsync(paket, gross, quelle, {}), std::nullopt);
    EXPECT_EQ(lager.Installiert(), std::vector<std::string>{"1.0.0.2"});
    auto release = lager.Fassungen() / "1.0.0.2";
    EXPECT_FALSE(fs::exists(release / "fremd.txt"));
    EXPECT_TRUE(fs::exists(release / "plugin" / "a.js"));
    // Without the owner's execute bit the helper could not be started from the release.
    EXPECT_NE(fs::status(release / "orvane-steuerhof-helfer").permissions() & fs::perms::owner_exec, fs::perms::none);
    // This lists the raw folder rather than asking Installiert, so a work folder left beside the
    // release would show up as a second name.
    EXPECT_EQ(Inhalt(lager.Fassungen()), std::vector<std::string>{"1.0.0.2"});

    // Digest and signature are right in this case and the next one, so the refusal comes from the
    // content: first a required program is missing, then the file is no archive at all.
    auto ohneMcp = test::Paket(ort, "q", {{"orvane-steuerhof-helfer", "x"}});
    EXPECT_EQ(lager.AufnehmenAsync(ohneMcp, test::Auftrag("1.0.0.3", ohneMcp), quelle, {}),
              "Paket 1.0.0.3: orvane-steuerhof-mcp fehlt.");
    auto weder = ort.Schreibe("weder.paket", "kein Archiv");
    EXPECT_EQ(lager.AufnehmenAsync(weder, test::Auftrag("1.0.0.4", weder), quelle, {}),
              "Paket 1.0.0.4: Weder zip noch tar.gz.");
    EXPECT_EQ(lager.Installiert(), std::vector<std::string>{"1.0.0.2"});
}

TEST(Ablage, FileByFileRefusesUnverifiedFilesAndFetchesADamagedReusedOne) {
    TempOrdner ort;
    Lager lager(ort / "daten", "linux-x64", test::OeffentlichSchluessel());
    std::map<std::string, std::string> dateien = Programme;
    dateien["a.dll"] = "Bibliothek";
    auto eins = Manifestpaket(ort, "1.0.0.2", dateien);
    int geholt = 0;
    // Builds the fetch function for one package. The counter rises before the lookup, so failed
    // fetches count too. ersatz is copied because callers pass temporaries, while the package is
    // held by reference and must outlive the call. A non-empty ersatz is written in place of the
    // a.dll content alone.
    auto holen = [&](const Einzeln& e, const std::string& ersatz) {
        return [&, ersatz](const std::string& sha, const fs::path& ziel) {
            ++geholt;
            auto it = e.NachSha.find(sha);
            if (it == e.NachSha.end()) return false;
            plattform::Datei::Ersetze(ziel, it->second == "Bibliothek" && !ersatz.empty() ? ersatz : it->second);
            return true;
        };
    };
    auto auftrag = test::Auftrag("1.0.0.2", eins.Paket, "linux-x64", {}, true);

    auto falsch = auftrag;
    // Same version and same package, but signed for another platform: the signature must cover the
    // platform as well.
    falsch.Signatur = test::Auftrag("1.0.0.2", eins.Paket, "win-x64").Signatur;
    EXPECT_EQ(lager.AufnehmenEinzelnAsync(eins.Paket, falsch, holen(eins, ""), {}),
              "Manifest 1.0.0.2: Signatur ungültig – nicht ausgeführt.");
    // "Bibliothex" has the same 10 bytes in length as "Bibliothek", so a size comparison would let
    // it through and only the digest reveals it.
    EXPECT_EQ(lager.AufnehmenEinzelnAsync(eins.Paket, auftrag, holen(eins, "Bibliothex"), {}),
              "Fassung 1.0.0.2: a.dll hat die falsche Prüfsumme – nicht ausgeführt.");
    EXPECT_TRUE(Inhalt(lager.Fassungen()).empty());

    std::int64_t bytes = 0;
    ASSERT_EQ(lager.AufnehmenEinzelnAsync(eins.Paket, auftrag, holen(eins, ""), {},
                                          [&](std::int64_t n) { bytes += n; }),
              std::nullopt);
    // The reported steps must add up to the full size of the three files: 10 + 3 + 17 = 30 bytes.
    EXPECT_EQ(bytes, 10 + 3 + static_cast<std::int64_t>(Programme.at("orvane-steuerhof-helfer").size()));
    EXPECT_TRUE(fs::exists(lager.Fassungen() / "1.0.0.2" / ".orvane-manifest.json"));

    // The same files again: reused, nothing fetched; a damaged copy of the same size is fetched.
    auto zwei = Manifestpaket(ort, "1.0.0.3", dateien);
    geholt = 0;
    ASSERT_EQ(lager.AufnehmenEinzelnAsync(zwei.Paket, test::Auftrag("1.0.0.3", zwei.Paket, "linux-x64", {}, true),
                                          holen(zwei, ""), {}),
              std::nullopt);
    EXPECT_EQ(geholt, 0);
    plattform::Datei::Ersetze(lager.Fassungen() / "1.0.0.3" / "a.dll", "Bibliothex");
    auto drei = Manifestpaket(ort, "1.0.0.4", dateien);
    lager.Aufraeumen(modell::Stand{.Aktiv = "1.0.0.3"});
    ASSERT_EQ(lager.Installiert(), (std::vector<std::string>{"1.0.0.2", "1.0.0.3"}));
    fs::remove_all(lager.Fassungen() / "1.0.0.2");
    ASSERT_EQ(lager.AufnehmenEinzelnAsync(drei.Paket, test::Auftrag("1.0.0.4", drei.Paket, "linux-x64", {}, true),
                                          holen(drei, ""), {}),
              std::nullopt);
    // The counter still stood at 0, so exactly one file was fetched: the two undamaged ones were
    // reused.
    EXPECT_EQ(geholt, 1);
    EXPECT_EQ(TempOrdner::Lies(lager.Fassungen() / "1.0.0.4" / "a.dll"), "Bibliothek");
}

TEST(Ablage, ActivationReplacesARunningFixedCopyWhole) {
    TempOrdner ort;
    Lager lager(ort / "daten", "linux-x64", test::OeffentlichSchluessel());
    Keine quelle;
    auto paket = test::Paket(ort, "p", {{"orvane-steuerhof-helfer", "#!/bin/sh\nsleep 30\n"},
                                        {"orvane-steuerhof-mcp", "mcp"},
                                        {"orvane-steuerhof-waechter", "neuer waechter"}});
    ASSERT_EQ(lager.AufnehmenAsync(paket, test::Auftrag("1.0.0.1", paket), quelle, {}), std::nullopt);
    EXPECT_THROW(lager.Aktivieren("9.9.9.9"), plattform::EinAusgabeFehler);
    lager.Aktivieren("1.0.0.1");
    // The package brings a watchdog program, but activation must not lay out a fixed copy of it.
    EXPECT_FALSE(fs::exists(lager.Programm("orvane-steuerhof-waechter")));

    // A running program file cannot be written here (ETXTBSY), but a whole copy renamed over it
    // replaces it: the process keeps its file, and nothing needs to be moved aside.
    auto laeuft = plattform::Prozess::Starte(plattform::ProzessAufruf{
        .Programm = "/bin/sleep", .Argumente = {"30"}});
    // A real binary takes the place of the script here, because a script is run by its interpreter
    // and its own file would not count as busy.
    fs::copy_file("/bin/sleep", lager.Programm("orvane-steuerhof-helfer"), fs::copy_options::overwrite_existing);
    auto besetzt = plattform::Prozess::Starte(plattform::ProzessAufruf{
        .Programm = lager.Programm("orvane-steuerhof-helfer").string(), .Argumente = {"30"}});
    // Gives the new process time to be executing the fixed copy before that copy is replaced.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lager.Aktivieren("1.0.0.1");
    EXPECT_EQ(TempOrdner::Lies(lager.Programm("orvane-steuerhof-helfer")), "#!/bin/sh\nsleep 30\n");
    auto namen = Inhalt(lager.Wurzel());
    // Counts names made of the prefix and exactly 8 more characters, the form of a copy moved
    // aside. None may exist, since the rename needs no such step.
    auto alt = std::count_if(namen.begin(), namen.end(), [](const std::string& n) {
        return n.rfind("orvane-steuerhof-helfer.alt-", 0) == 0 && n.size() == std::string("orvane-steuerhof-helfer.alt-").size() + 8;
    });
    EXPECT_EQ(alt, 0);
    EXPECT_TRUE(besetzt.Laeuft());
    besetzt.Beende();
    laeuft.Beende();
}

}  // namespace orvane::waechter
