#include "helfer/Ablagebote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kunde/Ablageort.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Vermittlung.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using attrappen::Vermittlung;
using modell::WeitergabeZustand;

struct Seite {
    Seite(const std::string& name, const std::string& adresse)
        : bote(std::make_shared<kunde::DienstKunde>(adresse, "k", 5000ms), name, ordner / "ablage",
               [this](std::string_view z) { zeilen.emplace_back(z); }) {}
    fs::path Wurzel() const { return ordner / "ablage"; }
    TempOrdner ordner;
    std::vector<std::string> zeilen;
    Ablagebote bote;
};

class AblageboteTest : public ::testing::Test {
protected:
    // Stores `inhalt` on pc-a and asks for it on pc-b, as the fetch tool does.
    std::int64_t Weitergabe(const std::string& inhalt, std::string sha = {}, std::string projekt = "proj") {
        a.ordner.Schreibe("ablage/proj/k/a.zip", inhalt);
        return relay.Weitergeben(modell::Weitergabe{.Projekt = projekt,
                                                    .Schluessel = "k",
                                                    .Datei = "a.zip",
                                                    .Von = "pc-a",
                                                    .An = "pc-b",
                                                    .Groesse = static_cast<std::int64_t>(inhalt.size()),
                                                    .Sha256 = sha.empty() ? plattform::Sha256Hex(inhalt) : sha});
    }
    void Runden() {
        a.bote.RundeAsync();
        b.bote.RundeAsync();
    }

    DienstAttrappe dienst;
    Vermittlung relay{dienst};
    Seite a{"pc-a", dienst.Adresse()};
    Seite b{"pc-b", dienst.Adresse()};
};

TEST_F(AblageboteTest, StoredFileMovesRegistersAndIsHandedOver) {
    const std::string inhalt(200'000, 'z');
    const auto nr = Weitergabe(inhalt, plattform::Text::Gross(plattform::Sha256Hex(inhalt)));
    const auto ziel = b.ordner / "ausgabe" / "neu" / "a.zip";
    b.ordner.Schreibe("ablage/_holen/" + std::to_string(nr) + ".ziel", "  " + ziel.string() + "\n");

    a.bote.RundeAsync();
    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, WeitergabeZustand::Bereit);
    EXPECT_EQ(b.bote.RundeAsync(), 1);

    EXPECT_EQ(TempOrdner::Lies(b.Wurzel() / "proj/k/a.zip"), inhalt);
    EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
    EXPECT_FALSE(fs::exists(kunde::Ablageort::Holauftrag(b.Wurzel(), nr)));
    const auto w = *relay.Weitergabe(nr);
    EXPECT_EQ(w.Zustand, WeitergabeZustand::Abgeholt);
    EXPECT_EQ(w.Grund, std::nullopt);
    const auto register_ = relay.Register();
    ASSERT_EQ(register_.size(), 1u);
    EXPECT_EQ(register_[0].Rechner, "pc-b");
    EXPECT_EQ(register_[0].Datei, "a.zip");
    EXPECT_EQ(register_[0].Groesse, 200'000);
}

TEST_F(AblageboteTest, HolderFileChangedSinceRegistrationIsNotUploaded) {
    const auto nr = Weitergabe("neu", plattform::Sha256Hex("alt"));
    a.bote.RundeAsync();
    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, WeitergabeZustand::Fehler);
    EXPECT_EQ(relay.Weitergabe(nr)->Grund, "k/a.zip wurde auf pc-a verändert (Prüfsumme stimmt nicht mehr).");
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/ablage/weitergaben/" + std::to_string(nr) + "/datei").empty());
}

// A store entry that leads to the settings folder (a link put there, a store root above it) is
// never uploaded, even with the right checksum: the computer's key would travel unencrypted.
TEST_F(AblageboteTest, TheOwnSecretsAreNeverUploaded) {
    const std::string einstellungen = R"({"schluessel":"KANARIE-k"})";
    a.ordner.Schreibe("konfig/steuerhof.json", einstellungen);
    fs::create_directories(a.Wurzel() / "proj" / "k");
    fs::create_symlink(a.ordner / "konfig" / "steuerhof.json", a.Wurzel() / "proj" / "k" / "a.zip");
    Ablagebote bote(std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 5000ms), "pc-a", a.Wurzel(),
                    [](std::string_view) {}, a.ordner / "konfig");
    const auto nr = relay.Weitergeben(modell::Weitergabe{.Projekt = "proj",
                                                         .Schluessel = "k",
                                                         .Datei = "a.zip",
                                                         .Von = "pc-a",
                                                         .An = "pc-b",
                                                         .Groesse = static_cast<std::int64_t>(einstellungen.size()),
                                                         .Sha256 = plattform::Sha256Hex(einstellungen)});
    bote.RundeAsync();
    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, WeitergabeZustand::Fehler);
    EXPECT_TRUE(relay.Weitergabe(nr)->Grund.value_or("").starts_with("k/a.zip ist eines der eigenen Geheimnisse"))
        << relay.Weitergabe(nr)->Grund.value_or("");
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/ablage/weitergaben/" + std::to_string(nr) + "/datei").empty());
}

TEST_F(AblageboteTest, ThreeBadDownloadsGiveUp) {
    const auto nr = Weitergabe("richtig");
    relay.VerfaelscheDatei(nr, "falsch");
    a.bote.RundeAsync();
    for (int i = 0; i < 3; ++i) b.bote.RundeAsync();
    ASSERT_EQ(b.zeilen.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.zeilen[i], "Weitergabe " + std::to_string(nr) + " (k/a.zip): Prüfsumme am Ziel stimmt nicht. (Versuch " +
                                   std::to_string(i + 1) + " von 3).");
    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, WeitergabeZustand::Fehler);
    EXPECT_EQ(relay.Weitergabe(nr)->Grund, "Prüfsumme am Ziel stimmt nicht.");
    EXPECT_FALSE(fs::exists(b.Wurzel() / "proj/k/a.zip"));
    EXPECT_FALSE(fs::exists(b.Wurzel() / "proj/k/a.zip.neu"));
}

TEST_F(AblageboteTest, HandOverThatCannotBeWrittenStillCounts) {
    const auto nr = Weitergabe("daten");
    b.ordner.Schreibe("blockiert", "eine Datei, kein Ordner");
    const auto ziel = b.ordner / "blockiert" / "a.zip";
    b.ordner.Schreibe("ablage/_holen/" + std::to_string(nr) + ".ziel", ziel.string());
    Runden();
    const auto w = *relay.Weitergabe(nr);
    EXPECT_EQ(w.Zustand, WeitergabeZustand::Abgeholt);
    ASSERT_TRUE(w.Grund.has_value());
    EXPECT_TRUE(w.Grund->starts_with("Kopie nach " + ziel.string() + ": ")) << *w.Grund;
    EXPECT_FALSE(fs::exists(kunde::Ablageort::Holauftrag(b.Wurzel(), nr)));
}

TEST_F(AblageboteTest, TransferOfProjectDotDotEndsInError) {
    const auto nr = relay.Weitergeben(
        modell::Weitergabe{.Projekt = "..", .Schluessel = "k", .Datei = "a.zip", .Von = "pc-a", .An = "pc-b"});
    a.bote.RundeAsync();
    EXPECT_EQ(relay.Weitergabe(nr)->Zustand, WeitergabeZustand::Fehler);
    EXPECT_EQ(relay.Weitergabe(nr)->Grund, "Ungültiges Projekt ...");
}

TEST_F(AblageboteTest, TidyUpRemovesExpiredAndMissingAndGoesOnAfterBadEntries) {
    a.ordner.Schreibe("ablage/proj/alt/sub/x.bin", "x");
    a.ordner.Schreibe("ablage/proj/da/y.bin", "y");
    const auto eintrag = [](std::string projekt, std::string schluessel, std::string datei, bool abgelaufen) {
        return modell::Ablageeintrag{.Projekt = std::move(projekt),
                                     .Schluessel = std::move(schluessel),
                                     .Datei = std::move(datei),
                                     .Rechner = "pc-a",
                                     .Abgelaufen = abgelaufen};
    };
    relay.Registriere(eintrag("..", "k", "b.bin", true));
    relay.Registriere(eintrag("proj", "alt", "sub/x.bin", true));
    relay.Registriere(eintrag("proj", "weg", "z.bin", true));
    relay.Registriere(eintrag("proj", "fehlt", "f.bin", false));
    relay.Registriere(eintrag("proj", "da", "y.bin", false));
    a.bote.RundeAsync();

    const auto rest = relay.Register();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].Projekt, "..");
    EXPECT_EQ(rest[1].Schluessel, "da");
    EXPECT_FALSE(fs::exists(a.Wurzel() / "proj" / "alt"));
    EXPECT_TRUE(fs::exists(a.Wurzel() / "proj/da/y.bin"));
    ASSERT_EQ(a.zeilen.size(), 1u);
    EXPECT_EQ(a.zeilen[0], "Ablage k/b.bin: Ungültiges Projekt ...");
}

}  // namespace
}  // namespace orvane::helfer
