/*
 * Checks how a place name and a file name are turned into a path for a secret, or into a refusal
 * with an exact text. Three places are built in (the inbox, the signature of the service and the
 * signing folder of a repository), and the others come from the settings. Aufloesen returns a pair
 * of result and error; the helpers Fehler and Datei each check that the other half is empty. The
 * last test reads its settings from JSON text, because the order of the repositories matters
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kunde/GeheimnisOrte.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;
namespace fs = std::filesystem;

class GeheimnisOrteTest : public ::testing::Test {
protected:
    TempOrdner t;
    fs::path basis = t / "einstellungen";
    // The entries are chosen for the list of known places: b comes before a to show that the list
    // is sorted, "mit leer" contains a space and is left out of it, and "hohl" has an empty path,
    // so it is listed but cannot be used.
    HelferEinstellungen einstellungen{
        .GeheimnisOrte = modell::TabelleVon<std::string>(
            {{"b", (t / "ort-b").string()}, {"a", (t / "ort-a").string()}, {"mit leer", (t / "leer").string()},
             {"hohl", ""}})};

    // Passes t / "sig.pem" as the signature path, so the tests using this helper do not depend on
    // the default location in the application data.
    GeheimnisOrte::Ergebnis Loese(std::string_view ort, std::string_view datei,
                                  std::optional<std::string> absender = std::nullopt) {
        return GeheimnisOrte::Aufloesen(einstellungen, basis, ort, datei, absender, t / "sig.pem");
    }
    // An empty return means that no error was given, which fails any comparison with an expected
    // text.
    std::string Fehler(std::string_view ort, std::string_view datei, std::optional<std::string> absender = {}) {
        auto [gefunden, fehler] = Loese(ort, datei, std::move(absender));
        EXPECT_FALSE(gefunden);
        return fehler.value_or("");
    }
    std::string Datei(std::string_view ort, std::string_view datei, std::optional<std::string> absender = {}) {
        auto [gefunden, fehler] = Loese(ort, datei, std::move(absender));
        EXPECT_FALSE(fehler) << *fehler;
        return gefunden ? gefunden->Datei : "";
    }
};

TEST_F(GeheimnisOrteTest, Refusals) {
    const std::string bekannt = "Unbekannter Ort x (bekannt: eingang, steuerhof-signatur, signatur, a, b, hohl).";
    struct Fall {
        std::string Ort, Datei;
        std::optional<std::string> Absender;
        std::string Text;
    };
    // File names are checked first: separators, a colon and pure dots are refused. In the third
    // case the message ends in three dots, two from the name and one full stop. The inbox needs a
    // valid sender, and "A" shows that place names are case-sensitive.
    const std::vector<Fall> faelle = {
        {"a", "../x", std::nullopt, "Ungültiger Dateiname ../x."},
        {"a", "c:x", std::nullopt, "Ungültiger Dateiname c:x."},
        {"a", "..", std::nullopt, "Ungültiger Dateiname ..."},
        {"eingang", "f.txt", std::nullopt, "Eingang nur als Ziel."},
        {"eingang", "f.txt", "pc-ü", "Eingang nur als Ziel."},
        {"eingang", "f.txt", "a/b", "Eingang nur als Ziel."},
        // Dot-only senders would name the inbox itself or the settings folder.
        {"eingang", "f.txt", "..", "Eingang nur als Ziel."},
        {"eingang", "f.txt", ".", "Eingang nur als Ziel."},
        {"steuerhof-signatur", "andere.pem", std::nullopt,
         "Der Ort steuerhof-signatur nimmt nur steuerhof-signatur.pem."},
        {"signatur", "k.pem", std::nullopt, "Kein Repo mit Ordner Signatur/ auf diesem Rechner."},
        {"x", "f", std::nullopt, bekannt},
        {"hohl", "f", std::nullopt,
         "Unbekannter Ort hohl (bekannt: eingang, steuerhof-signatur, signatur, a, b, hohl)."},
        {"A", "f", std::nullopt, "Unbekannter Ort A (bekannt: eingang, steuerhof-signatur, signatur, a, b, hohl)."},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Fehler(fall.Ort, fall.Datei, fall.Absender), fall.Text) << fall.Ort << " " << fall.Datei;
}

TEST_F(GeheimnisOrteTest, Places) {
    // Dots and underscores are allowed within a sender's name, which becomes a folder of its own
    // below the inbox.
    EXPECT_EQ(Datei("eingang", "f.txt", "pc_7.lan"), (basis / "eingang" / "pc_7.lan" / "f.txt").string());
    EXPECT_EQ(Datei("steuerhof-signatur", "steuerhof-signatur.pem"), (t / "sig.pem").string());
    EXPECT_EQ(Datei("a", "f.txt"), (t / "ort-a" / "f.txt").string());
    // Listed only with a valid place name, found by exact lookup all the same.
    EXPECT_EQ(Datei("mit leer", "f.txt"), (t / "leer" / "f.txt").string());

    // Redirects the application data while the object lives. The call below leaves out the
    // signature path, so it has to fall back on SignaturPfad.
    plattform::Ordner::Umlenkung umlenkung({.Anwendungsdaten = t / "konfig"});
    EXPECT_EQ(GeheimnisOrte::SignaturPfad(), t / "konfig" / "Orvane" / "steuerhof-signatur.pem");
    auto [ort, fehler] = GeheimnisOrte::Aufloesen(einstellungen, basis, "steuerhof-signatur",
                                                  "steuerhof-signatur.pem", std::nullopt);
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->Datei, GeheimnisOrte::SignaturPfad().string());
}

// Each project has its own signing key: with two repositories that have one, "signatur" alone
// gives neither, and a place that names the project gives that one's.
TEST_F(GeheimnisOrteTest, SignaturIsTheOneProjectsOrNamesItsProject) {
    // All three repositories exist, but only m has the Signatur folder at first. The settings text
    // lists them as z, m, a, an order that differs from the alphabetical one.
    for (const char* repo : {"z", "m", "a"}) fs::create_directories(t / repo);
    fs::create_directories(t / "m" / "Signatur");
    const auto json = R"({"dienst":"http://h/","schluessel":"k","repos":{"z/z":")" + (t / "z").string() +
                      R"(","m/m":")" + (t / "m").string() + R"(","a/a":")" + (t / "a").string() + R"("}})";
    const auto gelesen = HelferEinstellungen::AusText(json, "s.json");
    const auto loese = [&](std::string_view ort) {
        return GeheimnisOrte::Aufloesen(gelesen, basis, ort, "k.pem", std::nullopt);
    };
    // Only one repository has the folder: it is meant, named or not.
    for (const char* ort : {"signatur", "signatur:m/m"}) {
        auto [gefunden, fehler] = loese(ort);
        ASSERT_TRUE(gefunden) << *fehler;
        EXPECT_EQ(gefunden->Datei, (t / "m" / "Signatur" / "k.pem").string());
        EXPECT_EQ(gefunden->Repo, (t / "m").string());
        EXPECT_EQ(gefunden->Projekt, "m/m");
    }
    // z/z is in the settings but has no such folder. The q/q at the end is not in the settings at
    // all and gets the same wording.
    EXPECT_EQ(loese("signatur:z/z").second, "Kein Repo z/z mit Ordner Signatur/ auf diesem Rechner.");

    fs::create_directories(t / "a" / "Signatur");
    // In the order of the settings file, not of the sorted map.
    EXPECT_EQ(loese("signatur").second, "Mehrere Repos mit Ordner Signatur/ auf diesem Rechner (m/m, a/a): den Ort "
                                        "mit Projekt angeben, z. B. signatur:m/m.");
    auto [gefunden, fehler] = loese("signatur:a/a");
    ASSERT_TRUE(gefunden) << *fehler;
    EXPECT_EQ(gefunden->Datei, (t / "a" / "Signatur" / "k.pem").string());
    EXPECT_EQ(gefunden->Projekt, "a/a");
    EXPECT_EQ(loese("signatur:q/q").second, "Kein Repo q/q mit Ordner Signatur/ auf diesem Rechner.");
}

}  // namespace
}  // namespace orvane::kunde
