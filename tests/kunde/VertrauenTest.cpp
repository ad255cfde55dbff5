#include <gtest/gtest.h>

#include <cctype>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <thread>
#include <vector>

#include "kunde/EigeneSchluessel.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;

modell::RechnerSchluessel Schluessel(const std::string& rechner, const std::string& v = "VkE=",
                                     const std::string& s = "U2k=") {
    return {.Rechner = rechner, .Verschluesseln = v, .Signieren = s};
}

TEST(Vertrauen, PinsNewComputersAndWarnsOnChangedKeys) {
    TempOrdner t;
    Vertrauen vertrauen(t.Pfad());
    auto b = EigeneSchluessel::Erzeuge().Oeffentlich("B");
    auto alt = modell::Geheimnisschutz::Fingerabdruck(b);

    auto erste = vertrauen.Pruefe(b);
    EXPECT_EQ(erste, (Vertrauenslage{.Gleich = true, .Bestaetigt = false, .Fingerabdruck = alt}));
    auto text = plattform::Datei::LiesText(t / "vertraut.json");
    EXPECT_EQ(text, R"({"B":{"fingerabdruck":")" + alt + R"(","bestaetigt":false}})");

    // Names are case-sensitive: b is a separate pin.
    vertrauen.Pruefe(Schluessel("b"));
    EXPECT_EQ(vertrauen.Lies().size(), 2u);

    // The operator's confirmation shows in the next check.
    vertrauen.Aendere([](Vertrauen::Eintraege& e) {
        e.at("B").Bestaetigt = true;
        return true;
    });
    EXPECT_TRUE(vertrauen.Pruefe(b).Bestaetigt);

    auto neu = EigeneSchluessel::Erzeuge().Oeffentlich("B");
    auto jetzt = modell::Geheimnisschutz::Fingerabdruck(neu);
    auto lage = vertrauen.Pruefe(neu);
    EXPECT_FALSE(lage.Gleich);
    EXPECT_FALSE(lage.Bestaetigt);
    EXPECT_EQ(lage.Fingerabdruck, jetzt);
    EXPECT_EQ(lage.Fehler, "Der Schlüssel von B hat sich geändert (gemerkt " + alt + ", jetzt " + jetzt +
                               "). Erst nach Prüfung mit geheimnis_vertrauen bestätigen.");
    EXPECT_EQ(vertrauen.Alle().at("B"), (VertrauensEintrag{.Fingerabdruck = alt, .Bestaetigt = true}));
}

TEST(Vertrauen, NullAndDamagedFiles) {
    TempOrdner t;
    Vertrauen vertrauen(t.Pfad());
    t.Schreibe("vertraut.json", "null");
    EXPECT_TRUE(vertrauen.Lies().empty());
    vertrauen.Pruefe(Schluessel("A"));
    EXPECT_EQ(vertrauen.Lies().size(), 1u);

    for (const char* kaputt : {"{", "[1]", R"({"A":{"bestaetigt":"ja"}})"}) {
        t.Schreibe("vertraut.json", kaputt);
        EXPECT_THROW(vertrauen.Pruefe(Schluessel("C")), plattform::Fehler) << kaputt;
        EXPECT_EQ(TempOrdner::Lies(t / "vertraut.json"), kaputt);
    }
}

// A trust list in a folder that others may change could be removed by them, so that their key is
// pinned on first sight: with or without a file there, it is refused, and nothing is pinned.
TEST(Vertrauen, AListInAFolderOthersMayChangeIsRefused) {
    TempOrdner t;
    const auto ordner = t / "Steuerhof";
    std::filesystem::create_directory(ordner);
    ASSERT_EQ(::chmod(ordner.c_str(), 0777), 0);
    Vertrauen vertrauen(ordner);
    EXPECT_THROW(vertrauen.Pruefe(Schluessel("A")), plattform::EinAusgabeFehler);
    EXPECT_FALSE(std::filesystem::exists(ordner / "vertraut.json"));
    t.Schreibe("Steuerhof/vertraut.json", "{}");
    ASSERT_EQ(::chmod((ordner / "vertraut.json").c_str(), 0600), 0);
    EXPECT_THROW(vertrauen.Lies(), plattform::EinAusgabeFehler);
    ASSERT_EQ(::chmod(ordner.c_str(), 0700), 0);
    EXPECT_TRUE(vertrauen.Lies().empty());
}

// Two instances stand for the helper and the MCP server: their in-process locks are separate,
// so only the file lock keeps their pins from overwriting each other.
TEST(Vertrauen, WritersWithSeparateLocksLoseNoPin) {
    TempOrdner t;
    Vertrauen helfer(t.Pfad());
    Vertrauen mcp(t.Pfad());
    constexpr int JeSeite = 40;
    {
        std::jthread a([&] {
            for (int i = 0; i < JeSeite; ++i) helfer.Pruefe(Schluessel("h" + std::to_string(i)));
        });
        std::jthread b([&] {
            for (int i = 0; i < JeSeite; ++i) mcp.Pruefe(Schluessel("m" + std::to_string(i)));
        });
    }
    EXPECT_EQ(helfer.Lies().size(), 2u * JeSeite);
}

TEST(Vertrauen, ConfirmsOnlyTheCurrentFingerprint) {
    TempOrdner t;
    Vertrauen vertrauen(t.Pfad());
    const auto b = Schluessel("B");
    const auto richtig = modell::Geheimnisschutz::Fingerabdruck(b);

    // A wrong fingerprint writes nothing, not even a missing file; Alle creates none either.
    EXPECT_EQ(vertrauen.Bestaetige(b, " 0000-0000-0000-0000 "),
              "Der Dienst nennt für B den Fingerabdruck " + richtig + ", nicht 0000-0000-0000-0000 – nicht bestätigt.");
    EXPECT_TRUE(vertrauen.Alle().empty());
    EXPECT_FALSE(std::filesystem::exists(t / "vertraut.json"));

    // An unconfirmed pin of an older key is replaced by the confirmed current one, stored as computed.
    vertrauen.Schreibe({{"B", VertrauensEintrag{.Fingerabdruck = "ALT", .Bestaetigt = false}}});
    std::string klein = richtig;
    for (auto& z : klein) z = static_cast<char>(std::tolower(static_cast<unsigned char>(z)));
    EXPECT_EQ(vertrauen.Bestaetige(b, "  " + klein + "\t"), std::nullopt);
    EXPECT_EQ(vertrauen.Alle().at("B"), (VertrauensEintrag{.Fingerabdruck = richtig, .Bestaetigt = true}));
}

// The confirmation is a read-change-write like the helper's pins: under the file lock neither
// loses the other's entry.
TEST(Vertrauen, ConfirmationAndPinsOfAnotherProcessInterleaveSafely) {
    TempOrdner t;
    Vertrauen helfer(t.Pfad());
    Vertrauen mcp(t.Pfad());
    constexpr int JeSeite = 40;
    {
        std::jthread a([&] {
            for (int i = 0; i < JeSeite; ++i) helfer.Pruefe(Schluessel("h" + std::to_string(i)));
        });
        std::jthread b([&] {
            for (int i = 0; i < JeSeite; ++i) {
                const auto s = Schluessel("m" + std::to_string(i));
                EXPECT_EQ(mcp.Bestaetige(s, modell::Geheimnisschutz::Fingerabdruck(s)), std::nullopt);
            }
        });
    }
    const auto alle = helfer.Alle();
    EXPECT_EQ(alle.size(), 2u * JeSeite);
    EXPECT_TRUE(alle.at("m7").Bestaetigt);
}

// A trust list that is a link into another account's folder open to all is not used, so that
// account cannot take the pins away by deleting the link's target: the check fails and the
// target stays as it was. A link to the operator's own file in the operator's own folder (a
// dotfile set-up) is used.
TEST(Vertrauen, ATrustListBehindALinkCountsWhereItLies) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    TempOrdner t;
    const auto b = Schluessel("B");
    const auto pins = R"({"B":{"fingerabdruck":")" + modell::Geheimnisschutz::Fingerabdruck(b) + R"(","bestaetigt":true}})";
    const auto fremd = t / "fremd";
    const auto ziel = t.Schreibe("fremd/vertraut.json", pins);
    ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
    ASSERT_EQ(::chown(fremd.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(fremd.c_str(), 0777), 0);
    const auto einst = t / "einst";
    std::filesystem::create_directory(einst);
    std::filesystem::create_symlink(ziel, einst / "vertraut.json");
    Vertrauen vertrauen(einst);
    EXPECT_THROW(vertrauen.Pruefe(b), plattform::EinAusgabeFehler);
    EXPECT_EQ(plattform::Datei::LiesText(ziel), pins);
    EXPECT_TRUE(std::filesystem::is_symlink(einst / "vertraut.json"));

    const auto eigen = t.Schreibe("dotfiles/vertraut.json", pins);
    ASSERT_EQ(::chmod(eigen.c_str(), 0600), 0);
    std::filesystem::remove(einst / "vertraut.json");
    std::filesystem::create_symlink("../dotfiles/vertraut.json", einst / "vertraut.json");
    const auto lage = vertrauen.Pruefe(b);
    EXPECT_TRUE(lage.Gleich);
    EXPECT_TRUE(lage.Bestaetigt);
}

}  // namespace
}  // namespace orvane::kunde
