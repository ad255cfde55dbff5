// The account's own temporary folder: made 0700 below the shared one; where somebody else got
// there first, or the id is not the real one, the fallback in the user's cache serves instead.

#include "plattform/Privattemp.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/attrappen/Zugriffslisten.h"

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
    const auto in = "'" + name + "'";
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
         "ist ein Verweis; Abhilfe: rm " + in},
        {"a file", false, [&] { ordner.Schreibe("tmp/orvane-" + std::to_string(::geteuid()), "x"); },
         "ist kein Ordner; Abhilfe: mv " + in + " '" + name + ".alt'"},
        {"the operator's own folder open to others", false,
         [&] {
             fs::create_directory(wurzel);
             ::chmod(wurzel.c_str(), 0755);
         },
         "hat die Rechte 0755 statt 0700; Abhilfe: chmod 700 " + in},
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
        // Another account's shared folder without the sticky bit: it could swap the folder.
        // Its owner may move every entry away, sticky bit or not.
        {"a shared folder of another account's without the sticky bit", true,
         [&] {
             ASSERT_EQ(::chown(temp.c_str(), ZweitesKonto::Uid(), ZweitesKonto::Gid()), 0);
             ::chmod(temp.c_str(), 0777);
         },
         "liegt in " + temp.string() + ", das dem Benutzer " + fremd + " gehört; Abhilfe: TMPDIR auf einen eigenen Ordner setzen"},
        {"a shared folder of another account's, with the sticky bit", true,
         [&] { ASSERT_EQ(::chown(temp.c_str(), ZweitesKonto::Uid(), ZweitesKonto::Gid()), 0); },
         "liegt in " + temp.string() + ", das dem Benutzer " + fremd + " gehört; Abhilfe: TMPDIR auf einen eigenen Ordner setzen"},
    };
    std::string zuletzt;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        if (fall.ZweitesKonto && !ZweitesKonto::Hindernis().empty()) {
            std::cout << "skipped: " << ZweitesKonto::Hindernis() << std::endl;
            continue;
        }
        Neu();
        if (fall.Was.starts_with("a shared folder")) {
            fall.Anlegen();
        } else if (fall.ZweitesKonto) {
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
                                             "nichts ab. Abhilfe: chmod 700 '" + ausweich.string() + "', oder chmod 700 '" +
                                             wurzel.string() + "'");
    }
    EXPECT_EQ(TempOrdner::Abbild(ordner.Pfad()), vorher);
    EXPECT_TRUE(Privattemp::Orte().empty());
    // A child then works in the home, never in the shared folder.
    EXPECT_EQ(Privattemp::Kinderordner(), Ordner::Profil());
}

// The name the mends hand a folder to.
std::string Kontoname(uid_t uid) {
    const auto* eintrag = ::getpwuid(uid);
    return eintrag ? eintrag->pw_name : std::to_string(uid);
}

// With the usual folder taken by another account, the fallback is reached from the home one
// folder at a time: a folder on the way that another account holds or may change, or a link to
// one, is refused with the folder and the mend, and nothing is made there; a link to a sound
// folder is followed, and the folder behind it serves.
TEST_F(PrivattempTest, TheFallbackServesOnlyBehindFoldersNoOtherAccountCanChange) {
    if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto heim = ordner / "heim";
    Ordner::Umlenkung mitHeim{{.Profil = heim, .Temp = temp, .Cache = cache}};
    const auto fremd = ordner / "fremd";
    const auto nummer = std::to_string(ZweitesKonto::Uid());
    const auto belegt = " (" + wurzel.string() + " gehört dem Benutzer " + nummer + ", nicht diesem (" +
                        std::to_string(::geteuid()) + ")); Steuerhof legt dort nichts ab. Abhilfe: ";
    // What the other account placed there stays: no command removes it.
    const auto wegDamit = ", oder TMPDIR auf einen eigenen Ordner setzen";
    const auto abgelehnt = [&](const std::string& grund, const std::string& abhilfe) {
        return "Der eigene Temp-Ordner " + ausweich.string() + " lässt sich nicht einrichten: " + grund + belegt +
               abhilfe + wegDamit;
    };
    struct Fall {
        std::string Was;
        std::function<void()> Anlegen;
        std::string Meldung;  // empty: served at `Ort`
        fs::path Ort{};
    };
    const auto geteilt = ZweitesKonto::GruppeMitAnderen();
    const auto gruppe = [&](gid_t gid) {
        fs::create_directory(cache);
        ASSERT_EQ(::chown(cache.c_str(), ::geteuid(), gid), 0);
        ::chmod(cache.c_str(), 0775);
    };
    std::vector<Fall> faelle{
        // Under umask 002 with the operator's own group: nobody else's.
        {"the cache writable by the operator's own group", [&] { gruppe(::getegid()); }, "", cache / "orvane-temp"},
        {"the cache a link to another account's folder open to all",
         [&] { fs::create_directory_symlink(fremd, cache); },
         abgelehnt(cache.string() + " ist ein Verweis auf " + fremd.string() + ", und " + fremd.string() +
                       " gehört dem Benutzer " + nummer,
                   "rm '" + cache.string() + "'")},
        {"the cache another account's folder",
         [&] {
             fs::create_directory(cache);
             ASSERT_EQ(::chown(cache.c_str(), ZweitesKonto::Uid(), ZweitesKonto::Gid()), 0);
         },
         // Never handed over: what it holds would change hands with it.
         abgelehnt(cache.string() + " gehört dem Benutzer " + nummer, "XDG_CACHE_HOME auf einen eigenen Ordner setzen")},
        {"the home open to all", [&] { ::chmod(heim.c_str(), 0777); },
         abgelehnt(heim.string() + " ist für andere Konten beschreibbar (Rechte 0777)",
                   "chmod go-w '" + heim.string() + "'")},
        {"the cache a link to a folder of the operator's",
         [&] {
             fs::create_directories(ordner / "eigen");
             fs::create_directory_symlink(ordner / "eigen", cache);
         },
         "", ordner / "eigen" / "orvane-temp"},
        {"the cache a relative link to the operator's folder in a sticky one",
         [&] {
             fs::create_directories(ordner / "geteilt" / "meins");
             ::chmod((ordner / "geteilt").c_str(), 01777);
             fs::create_directory_symlink("../geteilt/meins", cache);
         },
         "", ordner / "geteilt" / "meins" / "orvane-temp"},
        {"the cache a link into a sticky folder, to another account's folder there",
         [&] {
             fs::create_directories(ordner / "geteilt");
             ::chmod((ordner / "geteilt").c_str(), 01777);
             ASSERT_EQ(ZweitesKonto::Laufe([&] {
                           fs::create_directory(ordner / "geteilt" / "seins");
                           ::chmod((ordner / "geteilt" / "seins").c_str(), 0777);
                           return 0;
                       }),
                       0);
             fs::create_directory_symlink(ordner / "geteilt" / "seins", cache);
         },
         abgelehnt(cache.string() + " ist ein Verweis auf " + (ordner / "geteilt" / "seins").string() + ", und " +
                       (ordner / "geteilt").string() + " ist für andere Konten beschreibbar (Rechte 1777)",
                   "rm '" + cache.string() + "'")},
    };
    if (geteilt)
        faelle.push_back({"the cache writable by a group that holds another account", [&] { gruppe(*geteilt); },
                          abgelehnt(cache.string() + " ist für andere Konten beschreibbar (Rechte 0775)",
                                    "chmod go-w '" + cache.string() + "'")});
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        Neu();
        fs::remove_all(fremd);
        fs::remove_all(ordner / "eigen");
        fs::remove_all(ordner / "geteilt");
        fs::create_directories(heim);
        ::chmod(heim.c_str(), 0755);
        fs::create_directory(fremd);
        ::chmod(fremd.c_str(), 0777);
        ASSERT_EQ(::chown(fremd.c_str(), ZweitesKonto::Uid(), ZweitesKonto::Gid()), 0);
        ASSERT_EQ(ZweitesKonto::Laufe([&] {
                      fs::create_directory(wurzel);
                      return 0;
                  }),
                  0);
        fall.Anlegen();
        const auto vorher = TempOrdner::Abbild(ordner.Pfad());
        ::testing::internal::CaptureStderr();
        if (fall.Meldung.empty()) {
            EXPECT_EQ(Privattemp::Wurzel(), fall.Ort);
            EXPECT_EQ(Rechte(fall.Ort), 0700u);
            EXPECT_EQ(Privattemp::Orte(), std::vector<fs::path>{fall.Ort});
        } else {
            try {
                Privattemp::Wurzel();
                ADD_FAILURE() << "not refused";
            } catch (const UngueltigeOperation& e) {
                EXPECT_EQ(std::string(e.what()), fall.Meldung);
            }
            EXPECT_EQ(TempOrdner::Abbild(ordner.Pfad()), vorher);
            EXPECT_TRUE(Privattemp::Orte().empty());
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_empty(fremd));
    }
}

// The usual folder taken by another account, the cache below root's folder in the shared
// temporary folder that the account may only pass through (0711): root's entry there cannot be
// moved by another account, so the fallback serves, reached through root's folder without
// listing it. An ACL entry of another account on the cache refuses it with the setfacl that
// mends it; no text proposes to narrow the shared folder.
TEST_F(PrivattempTest, TheFallbackServesBelowRootsPassThroughFolderInTheSharedOneUnlessAnAclOpensIt) {
    if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto konto = ZweitesKonto::Uid();
    const auto r = temp / "r";
    const auto unten = r / "cache";
    Ordner::Umlenkung mitCache{{.Temp = temp, .Cache = unten}};
    fs::create_directories(unten);
    ::chmod(r.c_str(), 0711);
    ASSERT_EQ(::chown(unten.c_str(), konto, ZweitesKonto::Gid()), 0);
    ::chmod(unten.c_str(), 0700);
    ASSERT_EQ(ZweitesKonto::Laufe(
                  [&] {
                      fs::create_directory(temp / ("orvane-" + std::to_string(konto)));
                      return 0;
                  },
                  konto + 1),
              0);
    const auto zeugen = ordner / "zeugen";
    fs::create_directory(zeugen);
    ::chmod(zeugen.c_str(), 0777);
    const auto frage = [&] {
        fs::remove(zeugen / "antwort");
        EXPECT_EQ(ZweitesKonto::Laufe([&] {
                      std::string antwort;
                      try {
                          antwort = Privattemp::Wurzel().string();
                      } catch (const UngueltigeOperation& e) {
                          antwort = e.what();
                      }
                      std::ofstream(zeugen / "antwort") << antwort;
                      return 0;
                  }),
                  0);
        return TempOrdner::Lies(zeugen / "antwort");
    };
    EXPECT_EQ(frage(), (unten / "orvane-temp").string());

    fs::remove(unten / "orvane-temp");
    if (auto grund = attrappen::SetzeAcl(unten, {{'u', konto + 1, 7}}); !grund.empty())
        GTEST_SKIP() << "Dieses Dateisystem nimmt keine Zugriffslisten: " << grund;
    const auto antwort = frage();
    EXPECT_NE(antwort.find(unten.string() + " dürfen laut der Zugriffsliste (ACL) auch andere Konten ändern (u:" +
                           std::to_string(konto + 1) + ")"),
              std::string::npos)
        << antwort;
    EXPECT_NE(antwort.find("setfacl -x u:" + std::to_string(konto + 1) + ",d:u:" + std::to_string(konto + 1) + " '" +
                           unten.string() + "'"),
              std::string::npos)
        << antwort;
    EXPECT_EQ(antwort.find("chmod go-w '" + temp.string() + "'"), std::string::npos) << antwort;
    EXPECT_FALSE(fs::exists(unten / "orvane-temp"));
}

// The usual folder with an ACL entry of another account does not serve, also once a chmod 700
// has hidden that entry behind the mask: the fallback does, and the line names the setfacl.
TEST_F(PrivattempTest, AnAclEntryOfAnotherAccountOnTheUsualFolderIsNoMaskAway) {
    fs::create_directory(wurzel);
    if (auto grund = attrappen::SetzeAcl(wurzel, {{'u', ZweitesKonto::Uid(), 7}}); !grund.empty())
        GTEST_SKIP() << "Dieses Dateisystem nimmt keine Zugriffslisten: " << grund;
    ::chmod(wurzel.c_str(), 0700);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Privattemp::Wurzel(), ausweich);
    const auto zeile = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(zeile.find("setfacl -b '" + wurzel.string() + "' && chmod 700 '" + wurzel.string() + "'"), std::string::npos)
        << zeile;
}

// After a run with sudo the cache is root's: the operator cannot make the fallback there, and
// the refusal names the folder and hands it back, besides the usual folder that root holds.
TEST_F(PrivattempTest, ACacheOfRootsIsNamedWithTheOwnerToMend) {
    if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto heim = ordner / "heim";
    const auto konto = ZweitesKonto::Uid();
    const auto seine = temp / ("orvane-" + std::to_string(konto));
    Ordner::Umlenkung mitHeim{{.Profil = heim, .Temp = temp, .Cache = cache}};
    fs::create_directories(cache);
    ASSERT_EQ(::chown(heim.c_str(), konto, ZweitesKonto::Gid()), 0);
    fs::create_directory(seine);
    ::chmod(seine.c_str(), 0700);
    const auto zeugen = ordner / "zeugen";
    fs::create_directory(zeugen);
    ::chmod(zeugen.c_str(), 0777);
    ASSERT_EQ(ZweitesKonto::Laufe([&] {
                  try {
                      Privattemp::Wurzel();
                  } catch (const UngueltigeOperation& e) {
                      std::ofstream(zeugen / "meldung") << e.what();
                  }
                  return 0;
              }),
              0);
    const auto name = Kontoname(konto);
    EXPECT_EQ(TempOrdner::Lies(zeugen / "meldung"),
              "Der eigene Temp-Ordner " + ausweich.string() + " lässt sich nicht anlegen: Permission denied; " +
                  cache.string() + " gehört root (" + seine.string() + " gehört dem Benutzer 0, nicht diesem (" +
                  std::to_string(konto) + ")); Steuerhof legt dort nichts ab. Abhilfe: sudo chown " + name + " '" +
                  cache.string() + "', oder sudo chown -R " + name + " '" + seine.string() + "'");
    EXPECT_TRUE(fs::is_empty(cache));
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

// What older versions left in the shared folder goes at start, by the forms of their names and
// as far as it is this account's; every other name, links and what lies behind them stay.
TEST_F(PrivattempTest, LeftoversOfOlderVersionsGoByTheirFormsOthersAndLinksStay) {
    const std::string hex(32, 'a');
    const std::vector<std::string> weg{"steuerhof-bau/5/a.txt", "steuerhof-bau-1a2b3c4d/x", "steuerhof-bau-" + hex + "/x",
                                       "steuerhof-ki-" + hex + ".antwort", "steuerhof-bau-12-" + hex + ".bundle",
                                       "steuerhof-review-4-" + hex + ".bundle", "steuerhof-fassung-12.txt",
                                       "steuerhof-zweig-holen-mcp-3-" + hex + "/x", "steuerhof-" + hex + ".bundle"};
    // Names of the operator's own, names near the forms, and forms of the other kind.
    const std::vector<std::string> bleibt{"steuerhof-notiz.txt",      "steuerhof-notizen/a.txt",
                                          "steuerhof-bau-7/a.txt",     "steuerhof-ki-3.antwort",
                                          "steuerhof-bau-1a2b3c4/x",   "steuerhof-fassung-.txt",
                                          "steuerhof-roadmap",         "steuerhof-fassung-3.txt/x",
                                          "steuerhof-ki-" + hex + ".antwort.alt", "anderes/x"};
    for (const auto& name : weg) ordner.Schreibe("tmp/" + name, "alt");
    for (const auto& name : bleibt) ordner.Schreibe("tmp/" + name, "bleibt");
    const auto ziel = ordner.Schreibe("woanders/steuerhof-fremdbau/1/x", "bleibt");
    fs::create_directory_symlink(ziel.parent_path().parent_path(), temp / "steuerhof-fremdbau");
    const bool fremd = ZweitesKonto::Hindernis().empty();
    if (fremd) {
        ASSERT_EQ(ZweitesKonto::Laufe([&] {
                      fs::create_directories(temp / "steuerhof-review" / "4" / "x");
                      return 0;
                  }),
                  0);
    }
    EXPECT_EQ(Privattemp::AlteResteWeg(), static_cast<std::int32_t>(weg.size()));
    for (const auto& name : weg) EXPECT_FALSE(fs::exists(temp / fs::path(name).begin()->string())) << name;
    for (const auto& name : bleibt) EXPECT_EQ(TempOrdner::Lies(temp / name), "bleibt") << name;
    EXPECT_TRUE(fs::is_symlink(temp / "steuerhof-fremdbau"));
    EXPECT_EQ(TempOrdner::Lies(ziel), "bleibt");
    if (fremd) {
        EXPECT_TRUE(fs::exists(temp / "steuerhof-review" / "4" / "x"));
    }
}

// A file system mounted at or below a leftover (or a folder mounted there from elsewhere on the
// same one) is neither entered nor removed; the rest of the leftover goes. The mounts live in a
// mount namespace of a child's own.
TEST_F(PrivattempTest, LeftoversStopAtMountPoints) {
    const auto platte = temp / "steuerhof-bau" / "5" / "platte";
    const auto gebunden = temp / "steuerhof-roadmap" / "gebunden";
    const auto quelle = ordner.Schreibe("woanders/quelle.txt", "bleibt").parent_path();
    ordner.Schreibe("tmp/steuerhof-bau/5/a.txt", "alt");
    ordner.Schreibe("tmp/steuerhof-roadmap/b.txt", "alt");
    ordner.Schreibe("tmp/steuerhof-zweig/c.txt", "alt");
    fs::create_directories(platte);
    fs::create_directories(gebunden);
    fs::create_directories(temp / "steuerhof-ki");
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // 77: no mount namespace here; 1..: what went wrong.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        if (::mount("tmpfs", platte.c_str(), "tmpfs", 0, nullptr) != 0 ||
            ::mount("tmpfs", (temp / "steuerhof-ki").c_str(), "tmpfs", 0, nullptr) != 0 ||
            ::mount(quelle.c_str(), gebunden.c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(77);
        std::ofstream(platte / "d.txt") << "bleibt";
        std::ofstream(temp / "steuerhof-ki" / "e.txt") << "bleibt";
        Privattemp::AlteResteWeg();
        if (!fs::exists(platte / "d.txt")) ::_exit(1);
        if (!fs::exists(temp / "steuerhof-ki" / "e.txt")) ::_exit(2);
        if (!fs::exists(gebunden / "quelle.txt")) ::_exit(3);
        if (fs::exists(temp / "steuerhof-bau" / "5" / "a.txt") || fs::exists(temp / "steuerhof-roadmap" / "b.txt")) ::_exit(4);
        if (fs::exists(temp / "steuerhof-zweig")) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempOrdner::Lies(quelle / "quelle.txt"), "bleibt");
}

// What the programs make for themselves takes no entry from a default ACL above it: with a
// default entry of another account on the shared folder (TMPDIR) or, for the fallback, on the
// cache, the folder made serves at once and on every later start. An entry of the account's own
// private group on the usual folder is the account's.
TEST_F(PrivattempTest, AFolderMadeUnderADefaultAclServesAndTheOwnPrivateGroupIsTheAccounts) {
    if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    if (auto grund = attrappen::SetzeVorgabeAcl(temp, {}); !grund.empty())
        GTEST_SKIP() << "Dieses Dateisystem nimmt keine Zugriffslisten: " << grund;
    struct Fall {
        std::string Was;
        std::function<void()> Lege;
        fs::path Ort;
    };
    const attrappen::AclEintrag lesen{'u', ZweitesKonto::Uid(), 5};
    for (const auto& fall : {
             Fall{"a default entry on TMPDIR", [&] { ASSERT_EQ(attrappen::SetzeVorgabeAcl(temp, {lesen}), ""); }, wurzel},
             Fall{"a default entry on the cache, the usual folder taken",
                  [&] {
                      fs::create_directories(cache);
                      ::chmod(cache.c_str(), 0700);
                      ASSERT_EQ(attrappen::SetzeVorgabeAcl(cache, {lesen}), "");
                      ASSERT_EQ(ZweitesKonto::Laufe([&] { return fs::create_directory(wurzel) ? 0 : 1; }), 0);
                  },
                  ausweich},
             Fall{"an entry of the own private group",
                  [&] {
                      fs::create_directory(wurzel);
                      ASSERT_EQ(attrappen::SetzeAcl(wurzel, {{'g', ZweitesKonto::LeereGruppe(), 7}}), "");
                      ::chmod(wurzel.c_str(), 0700);
                  },
                  wurzel}}) {
        SCOPED_TRACE(fall.Was);
        Neu();
        fall.Lege();
        ::testing::internal::CaptureStderr();
        for (int start = 0; start < 3; ++start) {
            EXPECT_EQ(Privattemp::Wurzel(), fall.Ort) << start;
            EXPECT_EQ(Privattemp::Orte().back(), fall.Ort) << start;
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Rechte(fall.Ort), 0700u);
    }
}

// Where the shared temporary folder is mounted noexec, the work folders go where programs may
// run: the fallback in the cache, else the runtime folder; where neither lets programs run, the
// usual one stays and the line names the mount and the mend. Each case runs in a child with a
// mount namespace of its own; what it finds comes back through a pipe.
TEST_F(PrivattempTest, ANoexecTemporaryFolderSendsTheWorkWhereProgramsMayRun) {
    const auto lauf = ordner / "lauf";
    fs::create_directories(lauf);
    ::chmod(lauf.c_str(), 0700);
    fs::create_directories(cache);
    struct Fall {
        bool CacheOhneAusfuehrung;
        bool Laufzeitordner;
        fs::path Erwartet;
        std::string Zeile;
        // The runtime folder's default ACL gives another account entries in what is made in it.
        bool LaufzeitVorgabe = false;
    };
    const auto gesperrt = wurzel.string() + " liegt auf " + temp.string() +
                          ", das ohne Ausführungsrecht (noexec) eingehängt ist: dort startet kein Programm";
    const auto cacheGesperrt = ausweich.string() + " liegt auf " + (ordner / "heim").string() +
                               ", das ohne Ausführungsrecht (noexec) eingehängt ist: dort startet kein Programm";
    const Fall faelle[] = {
        {false, true, ausweich, "Eigener Temp-Ordner: " + ausweich.string() + ", denn " + gesperrt + ".\n"},
        {true, true, lauf / "orvane-temp",
         "Eigener Temp-Ordner: " + (lauf / "orvane-temp").string() + ", denn " + gesperrt + "; " + cacheGesperrt +
             ".\n"},
        {true, true, lauf / "orvane-temp",
         "Eigener Temp-Ordner: " + (lauf / "orvane-temp").string() + ", denn " + gesperrt + "; " + cacheGesperrt +
             ".\n",
         true},
        {true, false, wurzel,
         "Eigener Temp-Ordner: " + wurzel.string() + ", obwohl " + gesperrt + "; " + cacheGesperrt +
             "; kein anderer Ordner dieses Kontos lässt Programme laufen, so scheitern Bauschritte, Chatbefehle und "
             "Werkzeugbauten, die dort ein Programm starten. Abhilfe: TMPDIR auf einen eigenen Ordner setzen, in dem "
             "Programme laufen dürfen (etwa mkdir -m 700 ~/tmp und TMPDIR=$HOME/tmp in der Umgebung des Helfers).\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Erwartet.string() + (fall.LaufzeitVorgabe ? " mit Vorgabe" : ""));
        fs::remove_all(lauf / "orvane-temp");
        ::removexattr(lauf.c_str(), "system.posix_acl_default");
        if (fall.LaufzeitVorgabe) {
            ASSERT_EQ(attrappen::SetzeVorgabeAcl(lauf, {{'u', ZweitesKonto::Uid(), 7}}), "");
        }
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::close(rohr[0]);
            const auto binde = [](const fs::path& ort) {
                return ::mount(ort.c_str(), ort.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                       ::mount(nullptr, ort.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_NOEXEC, nullptr) == 0;
            };
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", temp.c_str(), "tmpfs", MS_NOEXEC, "mode=1777") != 0 ||
                (fall.CacheOhneAusfuehrung && !binde(ordner / "heim")))
                ::_exit(77);
            if (fall.Laufzeitordner)
                ::setenv("XDG_RUNTIME_DIR", lauf.c_str(), 1);
            else
                ::unsetenv("XDG_RUNTIME_DIR");
            ::dup2(rohr[1], 2);
            std::string text;
            try {
                text = "=" + Privattemp::Wurzel().string();
            } catch (const std::exception& e) {
                text = std::string("=Ausnahme: ") + e.what();
            }
            (void)!::write(rohr[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(rohr[1]);
        std::string text;
        char stueck[4096];
        for (ssize_t n; (n = ::read(rohr[0], stueck, sizeof stueck)) > 0;) text.append(stueck, static_cast<std::size_t>(n));
        ::close(rohr[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of its own here";
        const auto trenner = text.rfind('=');
        ASSERT_NE(trenner, std::string::npos) << text;
        EXPECT_EQ(text.substr(trenner + 1), fall.Erwartet.string());
        EXPECT_EQ(text.substr(0, trenner), fall.Zeile);
        Neu();
        fs::create_directories(cache);
    }
}

}  // namespace
}  // namespace orvane::plattform
