/*
 * Follows the Node way from a request to a runnable program and back to removal. A request is
 * resolved through the version index, the archive's checksum is read from the release's list, and
 * the unpacked files end up in a folder named after the version. The tests lean on that folder as
 * the record of what is installed, so failed attempts must leave it empty. The vendor's request
 * log shows when no network access was needed.
 */
#include "helfer/werkzeugwege/NodeWeg.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/helfer/werkzeugwege/WegFixtur.h"

namespace orvane::werkzeugwege {
namespace {

namespace fs = std::filesystem;

class NodeWegTest : public WegFixtur {
protected:
    NodeWegTest() : weg(http, ordner / "node", "linux-x64") {
        // Newest first, with a preview at the top and an entry without a version at the end that
        // must be skipped without an error.
        Json("nodejs.org", "/dist/index.json",
             R"([{"version":"v24.0.0-rc.1"},{"version":"v23.1.0"},{"version":"v22.11.0"},{"version":"v22.10.0"},{"x":1}])");
    }

    // A release whose archive holds a runnable bin/node.
    void Release(const std::string& v, const std::string& archiv) {
        const std::string name = "node-v" + v + "-linux-x64.tar.gz";
        const std::string summe = Biete("nodejs.org", "/dist/v" + v + "/" + name, archiv);
        // The first line belongs to another platform and carries a different sum, so taking the
        // first line instead of matching the name would fail the check.
        Json("nodejs.org", "/dist/v" + v + "/SHASUMS256.txt",
             std::string(64, 'f') + "  node-v" + v + "-win-x64.zip\n" + summe + "  " + name + "\n");
    }

    NodeWeg weg;
};

TEST_F(NodeWegTest, LoestAnfragenNachDemIndexAuf) {
    // Partial requests take the first stable match: "22" gives 22.11.0 and "22.10" gives 22.10.0.
    // A preview is reached just by its full name.
    for (const auto& [anfrage, fassung] : std::vector<std::pair<std::string, std::string>>{
             {"neueste", "23.1.0"}, {"22", "22.11.0"}, {"22.10", "22.10.0"}, {"22.10.0", "22.10.0"},
             {"24.0.0-rc.1", "24.0.0-rc.1"}})
        EXPECT_EQ(weg.AufloesenAsync(anfrage, {}), fassung) << anfrage;
    // The one 24 version is a preview, so the request fails instead of falling back to it.
    EXPECT_EQ(Meldung([&] { weg.AufloesenAsync("24", {}); }), "Node 24 gibt es bei nodejs.org nicht.");
}

TEST_F(NodeWegTest, InstalliertEinLauffaehigesProgrammUndNichtZweimal) {
    // The archive's top folder is dropped on unpacking, so bin/node lands directly below the
    // version folder.
    Release("22.11.0", TarGz({{"node-v22.11.0-linux-x64/", ""},
                              {"node-v22.11.0-linux-x64/bin/node", "#!/bin/sh\necho v22.11.0\n"}}));
    const auto w = (ordner / "node").string();
    EXPECT_EQ(weg.InstallierenAsync("22", {}),
              "Node 22.11.0 installiert nach " + w + "/22.11.0 (Aufruf: " + w + "/22.11.0/bin/node).");
    // Really starting the program proves that it was unpacked with its executable right, which a
    // check for existence would miss.
    const auto lauf = plattform::Prozess::Laufe({.Programm = w + "/22.11.0/bin/node"});
    EXPECT_EQ(lauf.Ausgabe, "v22.11.0\n");
    EXPECT_EQ(Inhalt(ordner / "node"), std::vector<std::string>{"22.11.0"});

    // Clears the log so that the check below counts just the second install; an existing version
    // must be recognised before any request is sent.
    hersteller.VergissAnfragen();
    EXPECT_EQ(weg.InstallierenAsync("22.11.0", {}), "Node 22.11.0 ist schon installiert (" + w + "/22.11.0).");
    EXPECT_TRUE(hersteller.Anfragen().empty());

    const auto liste = weg.Installiert();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], (modell::WerkzeugFassung{.Fassung = "22.11.0", .Steuerhof = true, .Pfad = w + "/22.11.0/bin/node"}));
    EXPECT_EQ(weg.Entfernen("22.11.0"), "Node 22.11.0 entfernt (" + w + "/22.11.0).");
    EXPECT_EQ(Meldung([&] { weg.Entfernen("22.11.0"); }),
              "Node 22.11.0 ist nicht vom Steuerhof installiert – nichts entfernt.");
}

TEST_F(NodeWegTest, EinMisslungenerVersuchLaesstNichtsZurueck) {
    // Cut off before it is offered, so its listed sum belongs to the damaged bytes and the failure
    // has to come from unpacking.
    const std::string kaputt = TarGz({{"node/bin/node", std::string(4000, 'x')}}).substr(0, 60);
    Release("23.1.0", kaputt);
    EXPECT_THROW(weg.InstallierenAsync("neueste", {}), plattform::Fehler);
    // Neither a version folder nor a partial one may remain, since a leftover could later count as
    // installed.
    EXPECT_TRUE(Inhalt(ordner / "node").empty());

    // The archive lacks the program: no folder claims a program that is not there.
    Release("22.10.0", TarGz({{"node/README", "x"}}));
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("22.10.0", {}); }),
              "Node 22.10.0: im Archiv fehlt bin/node – nichts installiert.");
    EXPECT_TRUE(Inhalt(ordner / "node").empty());

    // The list can be read but does not name this platform's archive, which is reported as not
    // offered.
    Json("nodejs.org", "/dist/v22.11.0/SHASUMS256.txt", "abc  other.tar.gz\n");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("22.11.0", {}); }),
              "Node 22.11.0 gibt es bei nodejs.org nicht als node-v22.11.0-linux-x64.tar.gz.");
}

TEST_F(NodeWegTest, OhneOrdnerNichtsInstalliertUndKeinNeuestes) {
    EXPECT_TRUE(weg.Installiert().empty());
    EXPECT_EQ(Meldung([&] { weg.Entfernen("1.0.0"); }), "Node 1.0.0 ist nicht vom Steuerhof installiert – nichts entfernt.");
    // This way gives no newest version for the state display and does not ask the vendor for one,
    // as the empty log confirms.
    EXPECT_EQ(weg.NeuesteAsync({}), std::nullopt);
    EXPECT_TRUE(hersteller.Anfragen().empty());
    // Windows differs twice: the program lies directly in the version folder without bin, and the
    // archive is a zip.
    EXPECT_EQ(NodeWeg(http, ordner / "n", "win-arm64").Programm("1.0.0"), ordner / "n" / "1.0.0" / "node.exe");
    EXPECT_EQ(NodeWeg(http, ordner / "n", "win-arm64").Archivname("22.11.0"), "node-v22.11.0-win-arm64.zip");
}

}  // namespace
}  // namespace orvane::werkzeugwege
