/*
 * Checks the texts and files through which tool installation and admin mode are ordered. The
 * parsers for orders are strict and report bad input through a valid flag or false, whereas the
 * path functions throw on an unknown system or order name. Paths are built for a system given by
 * name, so the Windows forms can be checked on Linux.
 */
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/AdminAuftrag.h"
#include "modell/ressourcen/AdminErgebnis.h"
#include "modell/ressourcen/Adminmodus.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::modell {
namespace {

using W = Werkzeugpflege;

TEST(Werkzeugauftraege, OrderKindsMatchExactly) {
    for (const char* art : {"werkzeug-installieren", "werkzeug-entfernen", "werkzeug-aktivieren",
                            "werkzeug-deaktivieren", "pruefung-beheben", "werkzeuge-einschalten", "admin-einrichten",
                            "admin-beenden"})
        EXPECT_TRUE(W::IstAuftrag(art)) << art;
    // No trimming, no change of case and no underscore in place of the hyphen: an order kind
    // matches character for character.
    for (const char* art : {"Werkzeug-installieren", "werkzeug_installieren", "werkzeug-installieren ", "", "bauen"})
        EXPECT_FALSE(W::IstAuftrag(art)) << art;
    EXPECT_FALSE(W::IstAuftrag(std::nullopt));
}

TEST(Werkzeugauftraege, ReadsToolAndVersion) {
    struct Fall {
        std::optional<std::string_view> eingabe;
        W::Eingabe ergebnis;
        bool fremd;
    };
    // A default-made result stands for "not valid", so its tool and version have to stay empty on
    // every refusal.
    const W::Eingabe nein{};
    // Exactly one blank separates the parts, and the only third word allowed is a single "fremd".
    // Names are in lower case and versions have no leading "v".
    const std::vector<Fall> faelle = {
        {"node 22", {true, "node", "22"}, false},
        {"dotnet-sdk neueste", {true, "dotnet-sdk", "neueste"}, false},
        {"node 22 fremd", {true, "node", "22"}, true},
        {"esp32:esp32@x 3.0.7", {true, "esp32:esp32@x", "3.0.7"}, false},
        {"node 22 x", nein, false},
        {"node", nein, false},
        {"node  22", nein, false},
        {"node 22 ", nein, false},
        {" node 22", nein, false},
        {"Node 22", nein, false},
        {"node v22", nein, false},
        {"node 1..2", nein, false},
        {"node 22 fremd fremd", nein, false},
        {"", nein, false},
        {std::nullopt, nein, false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(W::EingabeLesen(f.eingabe), f.ergebnis) << f.eingabe.value_or("<null>");
        // The "fremd" mark is read by a separate call and is not part of the parsed result. For
        // refused input it has to be false, even when the word occurs in it.
        EXPECT_EQ(W::Fremd(f.eingabe), f.fremd) << f.eingabe.value_or("<null>");
    }
}

TEST(Werkzeugauftraege, ReadsTheEndOfAdminMode) {
    struct Fall {
        std::optional<std::string_view> eingabe;
        W::AdminEnde ergebnis;
    };
    // The three flags are valid, program and tools. Empty or missing input is valid and selects
    // neither. Order, repetition and surrounding blanks do not matter here, but one unknown word
    // makes the whole input invalid and clears the other flags.
    const std::vector<Fall> faelle = {
        {"", {true, false, false}},
        {std::nullopt, {true, false, false}},
        {"programm werkzeuge", {true, true, true}},
        {"  werkzeuge  ", {true, false, true}},
        {"werkzeuge programm programm", {true, true, true}},
        {"programm alles", {false, false, false}},
        {"Programm", {false, false, false}},
    };
    for (const auto& f : faelle) EXPECT_EQ(W::AdminBeendenLesen(f.eingabe), f.ergebnis) << f.eingabe.value_or("<null>");
}

TEST(Werkzeugauftraege, SecurityIdentifiers) {
    for (const char* sid : {"S-1-5-21-7-8-9-500", "S-1-5", "S-1-5-21-3623811015-3361044348-30300820-1013"})
        EXPECT_TRUE(Adminmodus::GueltigeSid(sid)) << sid;
    // Builds an identifier of exactly 184 characters. The loop grows from 5 in steps of 2 and
    // stops at 185, so the cut leaves a hyphen at the end. It is replaced by a digit, as a
    // trailing hyphen would be refused for its form and not test the length.
    std::string lang = "S-1-5";
    while (lang.size() < 184) lang += "-1";
    lang.resize(184);
    if (lang.back() == '-') lang.back() = '2';
    EXPECT_TRUE(Adminmodus::GueltigeSid(lang));
    for (const char* sid : {"s-1-5-21", "S-1-5-21-", "S-1-5--21", "S-1-5-21-x", "S-1-", "S-2-5-21", "S-1-5 ", ""})
        EXPECT_FALSE(Adminmodus::GueltigeSid(sid)) << sid;
    EXPECT_FALSE(Adminmodus::GueltigeSid(lang + "1"));  // 185 characters
    EXPECT_FALSE(Adminmodus::GueltigeSid(std::nullopt));
}

TEST(Werkzeugauftraege, AdminModeFoldersPerSystem) {
    EXPECT_EQ(Adminmodus::ProgrammOrdner("linux"), "/opt/Orvane/Steuerhof");
    EXPECT_EQ(Adminmodus::AuftragsOrdner("linux"), "/var/lib/Orvane/Steuerhof/auftraege");
    EXPECT_EQ(Adminmodus::WerkzeugOrdner("linux"), "/opt/Orvane/Werkzeuge");
    EXPECT_EQ(Adminmodus::Programmname("linux"), "orvane-steuerhof-installierer");
    // Windows paths use backslashes whatever system the test runs on, so they cannot be joined
    // with the path type of the host.
    EXPECT_EQ(Adminmodus::ProgrammOrdner("windows"), "C:\\Program Files\\Orvane\\Steuerhof");
    EXPECT_EQ(Adminmodus::AuftragsOrdner("windows"), "C:\\ProgramData\\Orvane\\Steuerhof\\auftraege");
    EXPECT_EQ(Adminmodus::WerkzeugOrdner("windows"), "C:\\Program Files\\Orvane\\Werkzeuge");
    EXPECT_EQ(Adminmodus::Programmname("windows"), "orvane-steuerhof-installierer.exe");
    EXPECT_EQ(Adminmodus::ProgrammOrdner("osx"), "/usr/local/Orvane/Steuerhof");
    // This machine runs Linux.
    EXPECT_EQ(Adminmodus::AuftragsOrdner(), Adminmodus::AuftragsOrdner("linux"));
    // An unknown system must throw. A fallback folder could send privileged orders to a place
    // nobody reads.
    EXPECT_THROW(Adminmodus::ProgrammOrdner("beos"), plattform::ArgumentFehler);
}

TEST(Werkzeugauftraege, OrderAndResultFiles) {
    // Two names drawn in a row must differ, otherwise one order would overwrite the other's file.
    auto a = Adminmodus::NeuerAuftragsname(), b = Adminmodus::NeuerAuftragsname();
    EXPECT_NE(a, b);
    EXPECT_TRUE(Adminmodus::GueltigerAuftragsname(a));
    EXPECT_EQ(Adminmodus::AuftragsDatei(a, "linux"), "/var/lib/Orvane/Steuerhof/auftraege/" + a + ".json");
    // The result lies beside its order under the same name with another ending, so the two can be
    // matched without further data.
    EXPECT_EQ(Adminmodus::ErgebnisDatei(a, "windows"),
              "C:\\ProgramData\\Orvane\\Steuerhof\\auftraege\\" + a + ".ergebnis.json");
    // A name from outside cannot point out of the order folder.
    for (const char* name : {"../../etc/passwd", "", "0123456789ABCDEF0123456789abcdef", "0123"})
        EXPECT_THROW(Adminmodus::AuftragsDatei(name, "linux"), plattform::ArgumentFehler) << name;
}

TEST(Werkzeugauftraege, OrderRecordsTravelAsModelJson) {
    AdminAuftrag auftrag{.Aktion = "werkzeug-entfernen", .Werkzeug = "node", .Fassung = "20", .Fremd = true,
                         .Katalog = "{\"werkzeuge\":[]}", .Signatur = "MEUCIQ=="};
    auto text = ModellJson::Schreibe(auftrag);
    EXPECT_EQ(text, R"({"aktion":"werkzeug-entfernen","werkzeug":"node","fassung":"20","fremd":true,)"
                    R"("katalog":"{\u0022werkzeuge\u0022:[]}","signatur":"MEUCIQ=="})");
    EXPECT_EQ(ModellJson::Lies<AdminAuftrag>(text), auftrag);
    EXPECT_EQ(ModellJson::Schreibe(AdminErgebnis{.Gut = true, .Protokoll = "fertig"}),
              R"({"gut":true,"protokoll":"fertig"})");
}

}  // namespace
}  // namespace orvane::modell
