/*
 * Pins down the folders that Orte derives for Windows, Linux and macOS, and how Pfad joins their
 * parts. Fuer works on plain strings, so the paths of foreign systems can be checked on one
 * machine. Aktuell takes its folders from the running process, which its test redirects into a
 * temporary folder.
 */
#include "einrichtung/Orte.h"

#include <gtest/gtest.h>

#include "einrichtung/Systemart.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::einrichtung {
namespace {

TEST(OrteTest, WindowsNimmtDieAnwendungsdatenOderLeitetSieVomHeimAb) {
    // The roaming folder C:\R carries the settings and the start menu entry, the local folder C:\L
    // the programs and the plugin.
    const auto mit = Orte::Fuer(Systemart::Windows, "C:\\Users\\u", "C:\\R", "C:\\L");
    EXPECT_EQ(mit, (Orte{.Programme = "C:\\L\\Orvane\\Steuerhof",
                         .Einstellungen = "C:\\R\\Orvane\\Steuerhof",
                         .Verweise = "C:\\L\\Orvane\\Steuerhof",
                         .Plugin = "C:\\L\\Orvane\\Steuerhof\\plugin",
                         .Startpunkt = "C:\\R\\Microsoft\\Windows\\Start Menu\\Programs\\Steuerhof-Einrichtung.lnk",
                         .Heim = "C:\\Users\\u"}));
    // Without the two folders, AppData below the home is used, and the home's trailing backslash
    // is not doubled.
    const auto ohne = Orte::Fuer(Systemart::Windows, "C:\\Users\\u\\");
    EXPECT_EQ(ohne.Programme, "C:\\Users\\u\\AppData\\Local\\Orvane\\Steuerhof");
    EXPECT_EQ(ohne.Einstellungen, "C:\\Users\\u\\AppData\\Roaming\\Orvane\\Steuerhof");
}

TEST(OrteTest, MacUndLinuxUnterscheidenSichInEinstellungenUndStartpunkt) {
    // The two application data folders count on Windows and are ignored here. Heim keeps its
    // trailing slash as given.
    const auto linux = Orte::Fuer(Systemart::Linux, "/home/u/", "/ignoriert", "/ignoriert");
    EXPECT_EQ(linux, (Orte{.Programme = "/home/u/.local/share/orvane/steuerhof",
                           .Einstellungen = "/home/u/.config/orvane/steuerhof",
                           .Verweise = "/home/u/.local/bin",
                           .Plugin = "/home/u/.local/share/orvane/steuerhof/plugin",
                           .Startpunkt = "/home/u/.local/share/applications/orvane-steuerhof-einrichtung.desktop",
                           .Heim = "/home/u/"}));
    EXPECT_EQ(linux.Datei(), "/home/u/.config/orvane/steuerhof/steuerhof.json");
    // An unknown system number is treated like Linux.
    EXPECT_EQ(Orte::Fuer(7, "/h"), Orte::Fuer(Systemart::Linux, "/h"));

    const auto mac = Orte::Fuer(Systemart::MacOs, "/Users/u");
    EXPECT_EQ(mac.Programme, "/Users/u/.local/share/orvane/steuerhof");
    EXPECT_EQ(mac.Einstellungen, "/Users/u/Library/Application Support/Orvane/Steuerhof");
    EXPECT_EQ(mac.Startpunkt, "/Users/u/Applications/Steuerhof-Einrichtung.app");
    EXPECT_NE(modell::Gedruckt(mac).find(", Heim = /Users/u, Datei = /Users/u/Library/"), std::string::npos);
}

TEST(OrteTest, PfadSchneidetTrennerNurAnDenNahtstellen) {
    // Slashes of both kinds are cut where two parts meet, while the leading one of the first part
    // stays. An empty part still gets its separator, which is why "a", "" and "b" give "a//b".
    EXPECT_EQ(Orte::Pfad('/', {"/a/", "\\b\\", "c"}), "/a/b/c");
    EXPECT_EQ(Orte::Pfad('/', {"/", "x"}), "/x");
    EXPECT_EQ(Orte::Pfad('\\', {"", "x"}), "\\x");
    EXPECT_EQ(Orte::Pfad('/', {"a", "", "b"}), "a//b");
}

TEST(OrteTest, AktuellNimmtDenEinstellungsordnerDerAnderenProgramme) {
    attrappen::TempOrdner ordner;
    plattform::Ordner::Umlenkung umlenkung({.Profil = ordner / "heim", .Anwendungsdaten = ordner / "konf",
                                            .LokaleDaten = ordner / "lokal"});
    const auto orte = Orte::Aktuell();
    // Unlike with Fuer, the settings come straight from Anwendungsdaten and not from a folder
    // below the home; the programs still follow the home.
    EXPECT_EQ(orte.Einstellungen, (ordner / "konf" / "Orvane" / "Steuerhof").string());
    EXPECT_EQ(orte.Programme, (ordner / "heim" / ".local/share/orvane/steuerhof").string());
    EXPECT_EQ(orte.Heim, (ordner / "heim").string());
}

}  // namespace
}  // namespace orvane::einrichtung
