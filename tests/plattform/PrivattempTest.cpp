// The account's own temporary folder: made 0700, and refused when somebody else got there first.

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

// A shared temporary folder as on a real system: open to all, with the sticky bit.
class PrivattempTest : public ::testing::Test {
protected:
    TempOrdner ordner;
    fs::path temp = ordner / "tmp";
    Ordner::Umlenkung umlenkung{{.Temp = temp}};
    fs::path wurzel = temp / ("orvane-" + std::to_string(::geteuid()));

    PrivattempTest() {
        fs::create_directories(temp);
        ::chmod(ordner.Pfad().c_str(), 0755);
        ::chmod(temp.c_str(), 01777);
    }
};

TEST_F(PrivattempTest, MadeOnFirstUseWith0700WhateverTheUmaskAndKeptAfterwards) {
    fs::remove(temp);
    const auto maske = ::umask(0277);
    const auto erste = Privattemp::Wurzel();
    ::umask(maske);
    EXPECT_EQ(erste, wurzel);
    EXPECT_EQ(Rechte(wurzel), 0700u);

    const auto datei = ordner.Schreibe("tmp/orvane-" + std::to_string(::geteuid()) + "/steuerhof-bau/7/a", "x");
    EXPECT_EQ(Privattemp::Wurzel(), wurzel);
    EXPECT_EQ(TempOrdner::Lies(datei), "x");
}

TEST_F(PrivattempTest, AFolderThatFailsTheCheckIsRefusedAndNothingIsWrittenThere) {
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
        {"the operator's own folder with the sticky bit", false,
         [&] {
             fs::create_directory(wurzel);
             ::chmod(wurzel.c_str(), 01700);
         },
         "hat die Rechte 1700 statt 0700"},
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
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        if (fall.ZweitesKonto && !ZweitesKonto::Hindernis().empty()) {
            std::cout << "skipped: " << ZweitesKonto::Hindernis() << std::endl;
            continue;
        }
        fs::remove_all(temp);
        fs::remove_all(ordner / "woanders");
        fs::create_directories(temp);
        ::chmod(temp.c_str(), 01777);
        if (fall.ZweitesKonto) {
            ASSERT_EQ(ZweitesKonto::Laufe([&] {
                          fall.Anlegen();
                          return 0;
                      }),
                      0);
        } else {
            fall.Anlegen();
        }
        const auto vorher = TempOrdner::Abbild(ordner.Pfad());
        try {
            Privattemp::Wurzel();
            ADD_FAILURE() << "not refused";
        } catch (const UngueltigeOperation& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Der eigene Temp-Ordner " + name + " " + fall.Grund + "; Steuerhof legt dort nichts ab.");
        }
        EXPECT_EQ(TempOrdner::Abbild(ordner.Pfad()), vorher);
    }
}

}  // namespace
}  // namespace orvane::plattform
