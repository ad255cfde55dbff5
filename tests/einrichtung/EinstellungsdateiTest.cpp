#include "einrichtung/Einstellungsdatei.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/attrappen/TempOrdner.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

int Rechte(const fs::path& pfad) {
    struct stat info {};
    EXPECT_EQ(::stat(pfad.c_str(), &info), 0);
    return static_cast<int>(info.st_mode & 0777);
}

TEST(EinstellungsdateiTest, NeueDateiImNeuenOrdnerHaeltNurDieEigenenMitglieder) {
    TempOrdner ordner;
    const auto datei = ordner / "a" / "b" / "steuerhof.json";
    Einstellungsdatei::Schreibe(datei, "https://h", "k", "pc1", std::nullopt, std::nullopt, false);
    EXPECT_EQ(TempOrdner::Lies(datei), "{\n  \"dienst\": \"https://h\",\n  \"schluessel\": \"k\",\n  \"rechner\": \"pc1\"\n}");
    EXPECT_EQ(Rechte(datei), 0600);
    EXPECT_FALSE(fs::exists(ordner / "a" / "b" / "steuerhof.json.neu"));
}

TEST(EinstellungsdateiTest, FremdeMitgliederBleibenVorneUndEigeneWerdenAngehaengt) {
    TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json",
                                       R"({"port": 1, "Dienst": "alt", "werkzeuge": {"x": [1]}, "repos": {"z": "/z"}})");
    Einstellungsdatei::Schreibe(datei, "https://h", std::nullopt, "Büro <&'> PC",
                                Einstellungsdatei::Repos{{"a", "/Ä"}, {"B", std::nullopt}},
                                std::vector<std::string>{"x", "y"}, false);
    EXPECT_EQ(TempOrdner::Lies(datei), R"({
  "port": 1,
  "Dienst": "alt",
  "werkzeuge": {
    "x": [
      1
    ]
  },
  "repos": {
    "B": null,
    "a": "/Ä"
  },
  "dienst": "https://h",
  "schluessel": null,
  "rechner": "Büro <&'> PC",
  "bauen": [
    "x",
    "y"
  ]
})");
}

TEST(EinstellungsdateiTest, LeereListenEntfernenNullLaesstStehenAlleGewinnt) {
    TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json", R"({"repos": {"p": "/p"}, "bauen": ["r"]})");
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::nullopt, false);
    auto objekt = Einstellungsdatei::Lies(datei);
    EXPECT_EQ(objekt["repos"], plattform::JsonWert::parse(R"({"p": "/p"})"));
    EXPECT_EQ(objekt["bauen"], plattform::JsonWert::parse(R"(["r"])"));

    Einstellungsdatei::Schreibe(datei, "d", "k", "r", Einstellungsdatei::Repos{}, std::vector<std::string>{"a"}, true);
    objekt = Einstellungsdatei::Lies(datei);
    EXPECT_FALSE(objekt.contains("repos"));
    EXPECT_EQ(objekt["bauen"], "alle");

    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::vector<std::string>{}, false);
    EXPECT_FALSE(Einstellungsdatei::Lies(datei).contains("bauen"));
}

TEST(EinstellungsdateiTest, NurStrengesJsonMitObjektZaehlt) {
    for (const char* text : {"// c\n{\"a\": 1}", "{\"a\": 1,}", "[1]", "\"x\"", "null", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Einstellungsdatei::AusText(text), plattform::JsonWert::object());
    }
    EXPECT_EQ(Einstellungsdatei::AusText("\xEF\xBB\xBF{\"a\": 1}")["a"], 1);
    TempOrdner ordner;
    EXPECT_EQ(Einstellungsdatei::Lies(ordner / "fehlt.json"), plattform::JsonWert::object());
}

TEST(EinstellungsdateiTest, UnlesbareDateiWirdVorDemUeberschreibenGesichert) {
    TempOrdner ordner;
    const std::string alt = "{\"port\": 5, // Kommentar\n \"schluessel\": \"geheim\"}";
    const auto datei = ordner.Schreibe("steuerhof.json", alt);
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::nullopt, false);
    const auto kopie = ordner / "steuerhof.json.unlesbar";
    EXPECT_EQ(TempOrdner::Lies(kopie), alt);
    EXPECT_EQ(Rechte(kopie), 0600);
    EXPECT_EQ(Einstellungsdatei::Lies(datei)["schluessel"], "k");
}

TEST(EinstellungsdateiTest, AlteNeuDateiWirdErsetztStattBeschrieben) {
    TempOrdner ordner;
    const auto datei = ordner / "steuerhof.json";
    // A stale neighbour that others may read, or a link planted in its place, must not receive the key.
    const auto fremd = ordner.Schreibe("fremd", "");
    fs::create_symlink(fremd, ordner / "steuerhof.json.neu");
    Einstellungsdatei::Schreibe(datei, "d", "geheim", "r", std::nullopt, std::nullopt, false);
    EXPECT_EQ(TempOrdner::Lies(fremd), "");
    EXPECT_EQ(Einstellungsdatei::Lies(datei)["schluessel"], "geheim");
    EXPECT_EQ(Rechte(datei), 0600);
}

}  // namespace
}  // namespace orvane::einrichtung
