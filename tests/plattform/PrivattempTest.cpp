// The account's own temporary folder: made 0700 below the shared one; where somebody else got
// there first, or the id is not the real one, the fallback in the user's cache serves instead.

#include "plattform/Privattemp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::plattform {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using attrappen::ZweitesKonto;

mode_t Rechte(const fs::path& pfad) {
    struct stat info {};
    EXPECT_EQ(::lstat(pfad.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// A shared temporary folder as on a real system: open to all, with the sticky bit; the user's
// cache folder in the test's own place.
class PrivattempTest : public ::testing::Test {
protected:
    TempOrdner ordner;
    fs::path temp = ordner / "tmp";
    fs::path cache = ordner / "heim" / ".cache";
    Ordner::Umlenkung umlenkung{{.Temp = temp, .Cache = cache}};
    fs::path wurzel = temp / ("orvane-" + std::to_string(::geteuid()));
    fs::path ausweich = cache / "orvane-temp";

    PrivattempTest() {
        fs::create_directories(temp);
        ::chmod(ordner.Pfad().c_str(), 0755);
        ::chmod(temp.c_str(), 01777);
    }

    void Neu() {
        fs::remove_all(temp);
        fs::remove_all(ordner / "heim");
        fs::remove_all(ordner / "woanders");
        fs::create_directories(temp);
        ::chmod(temp.c_str(), 01777);
    }
};

TEST_F(PrivattempTest, MadeOnFirstUseWith0700WhateverTheUmaskAndKeptAfterwards) {
    fs::remove(temp);
    const auto maske = ::umask(0277);
    ::testing::internal::CaptureStderr();
    const auto erste = Privattemp::Wurzel();
    ::umask(maske);
    EXPECT_EQ(erste, wurzel);
    EXPECT_EQ(Rechte(wurzel), 0700u);

    const auto datei = ordner.Schreibe("tmp/orvane-" + std::to_string(::geteuid()) + "/steuerhof-bau/7/a", "x");
    EXPECT_EQ(Privattemp::Wurzel(), wurzel);
    EXPECT_EQ(TempOrdner::Lies(datei), "x");
    // The usual place says nothing and makes no fallback.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(ausweich));
    EXPECT_EQ(Privattemp::Orte(), std::vector<fs::path>{wurzel});
    EXPECT_EQ(Privattemp::Kinderordner(), wurzel);
}

// Whatever stands at the usual name, nothing is written there: the fallback serves, 0700, and one
// line says which folder and why, once.
TEST_F(PrivattempTest, AFolderThatFailsTheCheckGivesWayToTheFallbackAndNothingIsWrittenThere) {
    const auto name = wurzel.string();
    const auto fremd = std::to_string(ZweitesKonto::Uid());
    struct Fall {
        std::string Was;
        bool ZweitesKonto;
        std::function<void()> Anlegen;
        std::string Grund;
    };
    const std::vector<Fall> faelle{
        {"a link to a folder of the operator's", false,
         [&] {
             fs::create_directories(ordner / "woanders");
             ::chmod((ordner / "woanders").c_str(), 0700);
             fs::create_directory_symlink(ordner / "woanders", wurzel);
         },
         "ist ein Verweis"},
        {"a file", false, [&] { ordner.Schreibe("tmp/orvane-" + std::to_string(::geteuid()), "x"); },
         "ist kein Ordner"},
        {"the operator's own folder open to others", false,
         [&] {
             fs::create_directory(wurzel);
             ::chmod(wurzel.c_str(), 0755);
         },
         "hat die Rechte 0755 statt 0700"},
        {"another account's folder 0700", true, [&] { fs::create_directory(wurzel); },
         "gehört dem Benutzer " + fremd + ", nicht diesem (" + std::to_string(::geteuid()) + ")"},
        {"another account's folder 1777", true,
         [&] {
             fs::create_directory(wurzel);
             ::chmod(wurzel.c_str(), 01777);
         },
         "gehört dem Benutzer " + fremd + ", nicht diesem (" + std::to_string(::geteuid()) + ")"},
        {"another account's link to its own folder", true,
         [&] {
             fs::create_directories(temp / "seins");
             fs::create_directory_symlink(temp / "seins", wurzel);
         },
         "ist ein Verweis"},
    };
    std::string zuletzt;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        if (fall.ZweitesKonto && !ZweitesKonto::Hindernis().empty()) {
            std::cout << "skipped: " << ZweitesKonto::Hindernis() << std::endl;
            continue;
        }
        Neu();
        if (fall.ZweitesKonto) {
            ASSERT_EQ(ZweitesKonto::Laufe([&] {
                          fall.Anlegen();
                          return 0;
                      }),
                      0);
        } else {
            fall.Anlegen();
        }
        const auto vorher = TempOrdner::Abbild(temp);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Privattemp::Wurzel(), ausweich);
        EXPECT_EQ(Privattemp::Wurzel(), ausweich);
        // Said once while the reason stays the same.
        const auto zeile = "Eigener Temp-Ordner: " + ausweich.string() + ", denn " + name + " " + fall.Grund + ".\n";
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), zeile == zuletzt ? "" : zeile);
        zuletzt = zeile;
        EXPECT_EQ(Rechte(ausweich), 0700u);
        EXPECT_EQ(Rechte(cache), 0700u);
        EXPECT_EQ(TempOrdner::Abbild(temp), vorher);
        EXPECT_EQ(Privattemp::Orte(), std::vector<fs::path>{ausweich});
    }

    // Once the usual folder serves again, clean-ups look into both.
    Neu();
    fs::create_directories(ausweich);
    ::chmod(ausweich.c_str(), 0700);
    EXPECT_EQ(Privattemp::Wurzel(), wurzel);
    EXPECT_EQ(Privattemp::Orte(), (std::vector<fs::path>{wurzel, ausweich}));
}

TEST_F(PrivattempTest, AFallbackThatFailsTooIsRefusedNamingBothAndTheMend) {
    fs::create_directory(wurzel);
    ::chmod(wurzel.c_str(), 0777);
    fs::create_directories(ausweich);
    ::chmod(ausweich.c_str(), 0755);
    const auto vorher = TempOrdner::Abbild(ordner.Pfad());
    try {
        Privattemp::Wurzel();
        ADD_FAILURE() << "not refused";
    } catch (const UngueltigeOperation& e) {
        EXPECT_EQ(std::string(e.what()), "Der eigene Temp-Ordner " + ausweich.string() + " hat die Rechte 0755 statt 0700 (" +
                                             wurzel.string() + " hat die Rechte 0777 statt 0700); Steuerhof legt dort " +
                                             "nichts ab. Abhilfe: chmod 700 '" + ausweich.string() + "'");
    }
    EXPECT_EQ(TempOrdner::Abbild(ordner.Pfad()), vorher);
    EXPECT_TRUE(Privattemp::Orte().empty());
    // A child then works in the home, never in the shared folder.
    EXPECT_EQ(Privattemp::Kinderordner(), Ordner::Profil());
}

// In a user namespace the id below the shared folder is another account's outside.
TEST(Privattemp, AnIdIsForeignWhenTheNamespaceMapsItToAnotherOne) {
    struct Fall {
        const char* Karte;
        uid_t Id;
        bool Fremd;
    };
    for (const auto& f : {Fall{"         0          0 4294967295\n", 0, false},
                          Fall{"         0          0 4294967295\n", 1000, false},
                          Fall{"         0       1000          1\n", 0, true},
                          Fall{"         0     100000      65536\n", 1000, true},
                          Fall{"      1000       1000          1\n         0     100000       1000\n", 1000, false},
                          Fall{"      1000       1000          1\n", 0, true}, Fall{"", 0, true}}) {
        SCOPED_TRACE(std::string(f.Karte) + " id " + std::to_string(f.Id));
        EXPECT_EQ(Privattemp::FremdeNummer(f.Karte, f.Id), f.Fremd);
    }
}

// What older versions left in the shared folder goes at start, as far as it is this account's;
// links stay, and nothing behind them is touched.
TEST_F(PrivattempTest, LeftoversOfOlderVersionsOfThisAccountGoOthersAndLinksStay) {
    ordner.Schreibe("tmp/steuerhof-bau-7/a/b.txt", "alt");
    ordner.Schreibe("tmp/steuerhof-ki-3.antwort", "alt");
    ordner.Schreibe("tmp/anderes/x", "bleibt");
    const auto ziel = ordner.Schreibe("woanders/steuerhof-fremdbau/1/x", "bleibt");
    fs::create_directory_symlink(ziel.parent_path().parent_path(), temp / "steuerhof-fremdbau");
    const bool fremd = ZweitesKonto::Hindernis().empty();
    if (fremd) {
        ASSERT_EQ(ZweitesKonto::Laufe([&] {
                      fs::create_directories(temp / "steuerhof-review-4" / "x");
                      return 0;
                  }),
                  0);
    }
    EXPECT_EQ(Privattemp::AlteResteWeg(), 2);
    EXPECT_FALSE(fs::exists(temp / "steuerhof-bau-7"));
    EXPECT_FALSE(fs::exists(temp / "steuerhof-ki-3.antwort"));
    EXPECT_TRUE(fs::is_symlink(temp / "steuerhof-fremdbau"));
    EXPECT_EQ(TempOrdner::Lies(ziel), "bleibt");
    EXPECT_EQ(TempOrdner::Lies(temp / "anderes" / "x"), "bleibt");
    if (fremd) {
        EXPECT_TRUE(fs::exists(temp / "steuerhof-review-4" / "x"));
    }
}

}  // namespace
}  // namespace orvane::plattform
