#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kunde/Fremdbauziele.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;
namespace fs = std::filesystem;

TEST(Fremdbauziele, RememberReadForget) {
    TempOrdner t;
    EXPECT_EQ(Fremdbauziele::Datei("/b", 7), fs::path("/b/fremdbau/7.ziel"));
    Fremdbauziele::Merken(t.Pfad(), 7, t / "ziel");
    EXPECT_EQ(TempOrdner::Lies(t / "fremdbau" / "7.ziel"), (t / "ziel").string());
    EXPECT_EQ(Fremdbauziele::Lies(t.Pfad(), 7), (t / "ziel").string());

    for (const char* inhalt : {"relativ/pfad", "   ", ""}) {
        t.Schreibe("fremdbau/8.ziel", inhalt);
        EXPECT_EQ(Fremdbauziele::Lies(t.Pfad(), 8), std::nullopt) << inhalt;
    }
    t.Schreibe("fremdbau/9.ziel", "/a/b\n");
    EXPECT_EQ(Fremdbauziele::Lies(t.Pfad(), 9), "/a/b");
    EXPECT_EQ(Fremdbauziele::Lies(std::nullopt, 9), std::nullopt);
    EXPECT_EQ(Fremdbauziele::Lies(t.Pfad(), 10), std::nullopt);

    Fremdbauziele::Vergessen(t.Pfad(), 7);
    Fremdbauziele::Vergessen(t.Pfad(), 7);
    Fremdbauziele::Vergessen(std::nullopt, 7);
    EXPECT_FALSE(fs::exists(t / "fremdbau" / "7.ziel"));
}

TEST(Fremdbauziele, ResultFilesStayInside) {
    for (const std::string ziel : {"/z/ordner", "/z/ordner/"}) {
        EXPECT_EQ(Fremdbauziele::Zieldatei(ziel, "a/b.zip"), fs::path("/z/ordner/a/b.zip"));
        EXPECT_EQ(Fremdbauziele::Zieldatei(ziel, "a/../b.zip"), fs::path("/z/ordner/b.zip"));
        for (const std::string name : {"../x", "", ".", "a/..", "../ordner2/x", "/etc/passwd"}) {
            try {
                Fremdbauziele::Zieldatei(ziel, name);
                ADD_FAILURE() << name;
            } catch (const plattform::UngueltigeDaten& e) {
                EXPECT_EQ(std::string(e.what()), name + " läge ausserhalb von " + ziel + ".");
            }
        }
    }
}

}  // namespace
}  // namespace orvane::kunde
