#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "kunde/EigeneSchluessel.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;

std::size_t Anzahl(const std::string& text, std::string_view teil) {
    std::size_t n = 0;
    for (auto i = text.find(teil); i != std::string::npos; i = text.find(teil, i + 1)) ++n;
    return n;
}

TEST(EigeneSchluessel, CreatedOnceThenLoaded) {
    TempOrdner t;
    auto ordner = t / "einstellungen";
    auto erste = EigeneSchluessel::LadenOderErzeugen(ordner);
    auto datei = ordner / "rechnerschluessel.pem";
    auto text = plattform::Datei::LiesText(datei);
    EXPECT_EQ(Anzahl(text, "-----BEGIN PRIVATE KEY-----\n"), 2u);
    // Each block is followed by exactly one line feed.
    EXPECT_EQ(Anzahl(text, "-----END PRIVATE KEY-----\n"), 2u);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("-----END PRIVATE KEY-----\n"));
    struct stat info {};
    ASSERT_EQ(::stat(datei.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto zweite = EigeneSchluessel::LadenOderErzeugen(ordner);
    EXPECT_EQ(erste.Oeffentlich("pc1"), zweite.Oeffentlich("pc1"));
    EXPECT_EQ(plattform::Datei::LiesText(datei), text);
    auto oeffentlich = zweite.Oeffentlich("pc1");
    EXPECT_EQ(oeffentlich.Rechner, "pc1");
    EXPECT_NE(oeffentlich.Verschluesseln, oeffentlich.Signieren);

    // The loaded keys work: what one pair signs, the published key verifies.
    auto signatur = zweite.Signatur().Signiere(plattform::AlsBytes("x"));
    EXPECT_TRUE(erste.Signatur().Pruefe(plattform::AlsBytes("x"), signatur));
    auto a = erste.Vereinbarung().Vereinbare(zweite.Vereinbarung());
    EXPECT_EQ(a.size(), 32u);

    zweite.Dispose();
    EXPECT_TRUE(zweite.IstEntsorgt());
    EXPECT_THROW(zweite.Oeffentlich("pc1"), plattform::ObjektEntsorgt);
}

// Helper and MCP server may start together: both must end up with the keys of the file.
TEST(EigeneSchluessel, ConcurrentFirstStartsShareOnePair) {
    for (int runde = 0; runde < 5; ++runde) {
        TempOrdner t;
        std::vector<modell::RechnerSchluessel> gesehen(4);
        {
            std::vector<std::jthread> faeden;
            for (std::size_t i = 0; i < gesehen.size(); ++i)
                faeden.emplace_back([&, i] { gesehen[i] = EigeneSchluessel::LadenOderErzeugen(t.Pfad()).Oeffentlich("p"); });
        }
        auto datei = EigeneSchluessel::LadenOderErzeugen(t.Pfad()).Oeffentlich("p");
        for (const auto& s : gesehen) EXPECT_EQ(s, datei) << runde;
    }
}

TEST(EigeneSchluessel, BadFilesAreRefusedAndKept) {
    TempOrdner t;
    auto paar = EigeneSchluessel::Erzeuge().AlsText();
    auto block = paar.substr(0, paar.find("-----END PRIVATE KEY-----\n") + 26);
    auto datei = t / "rechnerschluessel.pem";
    for (const auto& inhalt : {block, paar + block, std::string(), std::string("kein pem")}) {
        plattform::Datei::Ersetze(datei, inhalt);
        try {
            EigeneSchluessel::LadenOderErzeugen(t.Pfad());
            ADD_FAILURE() << inhalt;
        } catch (const plattform::UngueltigeDaten& e) {
            EXPECT_EQ(std::string(e.what()), datei.string() + ": erwartet zwei Schlüssel.");
        }
        // The damaged file is never replaced by new keys.
        EXPECT_EQ(plattform::Datei::LiesText(datei), inhalt);
    }
    // Two blocks that hold no usable key: a cryptographic error.
    for (const auto& koerper : {std::string("AAAA"), std::string("@@@@")}) {
        auto falsch = "-----BEGIN PRIVATE KEY-----\n" + koerper + "\n-----END PRIVATE KEY-----\n";
        EXPECT_THROW(EigeneSchluessel::AusText(falsch + falsch, "p"), plattform::KryptoFehler) << koerper;
    }
}

TEST(EigeneSchluessel, PathWithAFileInsteadOfAFolderFails) {
    TempOrdner t;
    auto datei = t.Schreibe("belegt", "x");
    EXPECT_THROW(EigeneSchluessel::LadenOderErzeugen(datei / "unter"), plattform::Fehler);
}

TEST(EigeneSchluessel, AnotherAccountCanNeitherReadNorPlantTheKeyPair) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    TempOrdner t;
    // The temporary folder stands for a home that others may enter, as Debian makes them.
    ASSERT_EQ(::chmod(t.Pfad().c_str(), 0755), 0);
    const auto ordner = t / "config" / "Orvane" / "Steuerhof";
    const auto datei = ordner / "rechnerschluessel.pem";
    {
        attrappen::Umaske umaske(0);
        EigeneSchluessel::LadenOderErzeugen(ordner);
    }
    EXPECT_EQ(attrappen::Rechtebestand::FremdSchreibbar(t / "config"), std::vector<std::string>{});
    EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(t / "config"), std::vector<std::string>{});
    const int code = attrappen::ZweitesKonto::Laufe([&] {
        if (::open(datei.c_str(), O_RDONLY) >= 0) return 1;
        const auto eigenes = ordner / "eigener.pem";
        if (::open(eigenes.c_str(), O_WRONLY | O_CREAT, 0644) >= 0) return 2;
        return 0;
    });
    EXPECT_EQ(code, 0);

    // A key file that belongs to another account is not published as this computer's.
    ASSERT_EQ(::chown(datei.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    try {
        EigeneSchluessel::LadenOderErzeugen(ordner);
        ADD_FAILURE() << "loaded";
    } catch (const plattform::EinAusgabeFehler& f) {
        EXPECT_NE(std::string(f.what()).find("„" + datei.string() + "“"), std::string::npos) << f.what();
        // The other account keeps its file; no chown of it is proposed.
        EXPECT_EQ(std::string(f.what()).find("chown"), std::string::npos) << f.what();
    }
}

}  // namespace
}  // namespace orvane::kunde
