// Branch sending through the executor: a real local branch, the stand-in service receiving the
// bundle, and a fresh clone that fetches the branch from what was uploaded.

#include <gtest/gtest.h>

#include <fstream>

#include "plattform/Datei.h"
#include "plattform/Krypto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;

class ZweigSendenTest : public fixtur::AusfuehrerTest {
protected:
    ZweigSendenTest() { repos.Anlegen({{"a.txt", "a\n"}}); }

    // A local branch with `anzahl` commits over origin/main, checked out in the local clone.
    std::string Zweig(const std::string& name, int anzahl) {
        fixtur::Git(repos.Repo, {"checkout", "-q", "-b", name});
        for (int i = 0; i < anzahl; ++i) {
            plattform::Datei::Ersetze(repos.Repo / ("z" + std::to_string(i) + ".txt"), std::to_string(i));
            fixtur::Git(repos.Repo, {"add", "-A"});
            fixtur::Git(repos.Repo, {"commit", "-q", "-m", "z" + std::to_string(i)});
        }
        return std::string(plattform::Text::Getrimmt(fixtur::Git(repos.Repo, {"rev-parse", "HEAD"})));
    }
};

TEST_F(ZweigSendenTest, TheBundleCarriesTheBranchToAFreshClone) {
    auto spitze = Zweig("feat/x", 2);
    // Uncommitted work is named, but stays out of the bundle.
    plattform::Datei::Ersetze(repos.Repo / "a.txt", "geändert\n");
    Ausfuehrer().AusfuehrenAsync(Auftrag(5, "zweig-senden", "feat/x"), {});

    auto meldungen = Meldungen(5);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Schnüre feat/x auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 10);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    EXPECT_EQ(meldungen[1].Protokoll, "[Steuerhof] feat/x (2 Commit(s) über origin/main, Spitze " + spitze.substr(0, 10) +
                                          ") als zweig.bundle hochgeladen.\n[Steuerhof] Achtung: ungesicherte "
                                          "Änderungen (1 Datei(en)) im Worktree " +
                                          repos.Repo.string() + " – nicht im Bündel.");
    auto hochgeladen = Hochgeladen(5);
    ASSERT_EQ(hochgeladen.count("zweig.bundle"), 1u);
    auto buendel = repos.Ordner / "empfangen.bundle";
    plattform::Datei::Ersetze(buendel, hochgeladen["zweig.bundle"]);
    auto frisch = repos.Ordner / "frisch";
    fixtur::Git(repos.Ordner.Pfad(), {"clone", "-q", repos.Origin.string(), frisch.string()});
    fixtur::Git(frisch, {"fetch", "-q", buendel.string(), "refs/heads/feat/x:refs/heads/feat/x"});
    EXPECT_EQ(plattform::Text::Getrimmt(fixtur::Git(frisch, {"rev-parse", "feat/x"})), spitze);
    EXPECT_EQ(plattform::Text::Getrimmt(fixtur::Git(frisch, {"show", "feat/x:a.txt"})), "a");
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-zweig" / "5"));
}

TEST_F(ZweigSendenTest, RefusalsAndTheSizeLimit) {
    Zweig("leer", 0);
    auto& a = Ausfuehrer();
    struct Fall {
        std::int64_t Nr;
        std::string Zweig;
        std::string Text;
    };
    for (const auto& fall : std::vector<Fall>{
             {1, "-x", "[Steuerhof] Ungültiger Zweig „-x“."},
             {2, "fehlt", "[Steuerhof] Den Zweig fehlt gibt es auf pc1 nicht (lokal, in keinem bekannten Repo von proj)."},
             {3, "leer", "[Steuerhof] leer hat keinen eigenen Commit gegenüber origin/main (schon in main?)."},
         }) {
        a.AusfuehrenAsync(Auftrag(fall.Nr, "zweig-senden", fall.Zweig), {});
        auto meldungen = Meldungen(fall.Nr);
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen.back().Zustand, "Fehlgeschlagen");
        EXPECT_EQ(meldungen.back().Protokoll, fall.Text);
        // An invalid name is refused before the running report.
        EXPECT_EQ(meldungen.size(), fall.Nr == 1 ? 1u : 2u);
    }

    // Random bytes do not compress: the bundle passes 50 MiB by a little.
    {
        std::ofstream gross(repos.Repo / "gross.bin", std::ios::binary);
        auto bytes = plattform::Zufall::Ziehe(52'429'000);
        gross.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fixtur::Git(repos.Repo, {"add", "-A"});
    fixtur::Git(repos.Repo, {"commit", "-q", "-m", "gross"});
    a.AusfuehrenAsync(Auftrag(4, "zweig-senden", "leer"), {});
    EXPECT_EQ(Meldungen(4).back().Protokoll, "[Steuerhof] Bündel zu gross (50 MB).");
    EXPECT_TRUE(Hochgeladen(4).empty());
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-zweig" / "4"));
}

TEST(ZweigHelfer, LetzteAndZeilen) {
    EXPECT_EQ(Bauausfuehrer::Letzte("\n a\nb\nc \n", 2), "b\nc");
    EXPECT_EQ(Bauausfuehrer::Letzte("a\nb", 5), "a\nb");
    EXPECT_EQ(Bauausfuehrer::Zeilen(" a \n\n b\r\n"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

}  // namespace orvane::helfer
