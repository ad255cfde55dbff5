#include "modell/bau/Sicherheit.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/bau/Aenderungsmeldung.h"
#include "modell/bau/BefundMeldung.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

std::vector<std::string> Dateien(const Befund& b) { return b.Dateien ? *b.Dateien : std::vector<std::string>{}; }

}  // namespace

TEST(Sicherheit, ReadsFindingBlocks) {
    auto befunde = Sicherheit::Befunde(
        "Vorrede, die nicht zählt.\r\n"
        "Schwere: hoch\n"
        "**Befund:** überlesen, der Marker steht nicht am Anfang\n"
        "  BEFUND: SQL-Einschleusung\r\n"
        "Schwere: HOCH\n"
        "---\n"  // no description yet: does not close
        "Dateien: `kunde\\Db.cs:12`, src/a.cs\n"
        "dateien: src/a.cs, /etc/passwd, a/../b, mit leer.cs, C:x\n"
        "Beschreibung:   Die Abfrage setzt Text zusammen.\n"
        "    eingerückt bleibt   \n"
        "Schwere: niedrig\n"
        "---\n"
        "Diese Zeile gehört zu keinem Befund.\n"
        "Befund: Nur ein Titel\n"
        "Befund:\n"
        "Schwere: kritisch\n");
    ASSERT_EQ(befunde.size(), 2u);
    const auto& erster = befunde[0];
    EXPECT_EQ(erster.Titel, "SQL-Einschleusung");
    EXPECT_EQ(erster.Schwere, "hoch");
    // "C:x" loses its ":x" like a line number and stays as "C".
    EXPECT_EQ(Dateien(erster), (std::vector<std::string>{"kunde/Db.cs", "src/a.cs", "C"}));
    EXPECT_EQ(erster.Beschreibung,
              "Die Abfrage setzt Text zusammen.\n    eingerückt bleibt\nSchwere: niedrig\n"
              "Stellen: `kunde\\Db.cs:12`, src/a.cs, src/a.cs, /etc/passwd, a/../b, mit leer.cs, C:x");
    // A title alone: the title describes it; a bare marker opens nothing, an unknown severity is "mittel".
    EXPECT_EQ(befunde[1], (Befund{.Titel = "Nur ein Titel", .Schwere = "mittel", .Dateien = befunde[1].Dateien,
                                  .Beschreibung = "Nur ein Titel"}));
    EXPECT_TRUE(Dateien(befunde[1]).empty());
}

TEST(Sicherheit, EmptyDescriptionAndBounds) {
    auto befunde = Sicherheit::Befunde("Befund: Leer\nDateien: a.cs\nBeschreibung:\n---\n"
                                       "Befund: " + std::string(151, 't') + "\nBeschreibung: " +
                                       std::string(4001, 'd') + "\n");
    ASSERT_EQ(befunde.size(), 2u);
    EXPECT_EQ(befunde[0].Beschreibung, "Stellen: a.cs");
    EXPECT_EQ(befunde[1].Titel, std::string(150, 't') + " …");
    EXPECT_EQ(befunde[1].Beschreibung, std::string(4000, 'd') + " …");

    std::string zwoelf;
    for (int i = 1; i <= 12; ++i) zwoelf += "Befund: B" + std::to_string(i) + "\n";
    auto zehn = Sicherheit::Befunde(zwoelf);
    ASSERT_EQ(zehn.size(), 10u);
    EXPECT_EQ(zehn.back().Titel, "B10");

    std::string viele = "Befund: Viele\nDateien: ";
    for (int i = 0; i < 60; ++i) viele += "d" + std::to_string(i) + ".cs,";
    EXPECT_EQ(Dateien(Sicherheit::Befunde(viele)[0]).size(), 50u);
    EXPECT_TRUE(Sicherheit::Befunde(std::nullopt).empty());
}

TEST(Sicherheit, FindingPaths) {
    struct Fall {
        std::string pfad;
        bool gueltig;
    };
    const Fall faelle[] = {
        {"src/a.cs", true}, {"a", true},           {"/etc/passwd", false},    {"-rf", false},
        {"a/../b", false},  {"a/..b", true},       {"mit leer.cs", false},    {"a:b", false},
        {"a\tb", false},    {"", false},           {std::string(300, 'p'), true}, {std::string(301, 'p'), false},
        {"ä/ö.cs", true},   {"a\xE2\x80\x83" "b", false},  // em space
    };
    for (const auto& fall : faelle) EXPECT_EQ(Sicherheit::GueltigerPfad(fall.pfad), fall.gueltig) << fall.pfad;
}

TEST(Sicherheit, RedactsSecretShapes) {
    const std::string m = "[geschwärzt]";
    const std::string gemischt = "aB3" + std::string(37, 'x');  // 40 characters, all three kinds
    struct Fall {
        std::string text;
        std::string geschwaerzt;
    };
    const Fall faelle[] = {
        {"-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----\nRest", m + "\nRest"},
        {"vor -----BEGIN PRIVATE KEY-----abc-----END EC PRIVATE KEY----- nach", "vor " + m + " nach"},
        {"a\n-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXk\n", "a\n" + m + "\n"},
        {"-----BEGIN ENCRYPTED PRIVATE KEY-----\nx\ny", m},
        {"-----BEGIN PUBLIC KEY-----\nMIIB\n-----END PUBLIC KEY-----", "-----BEGIN PUBLIC KEY-----\nMIIB\n-----END PUBLIC KEY-----"},
        {"-----begin private key-----", "-----begin private key-----"},
        {"ghp_" + std::string(20, 'A') + " ok", m + " ok"},
        {"ghp_" + std::string(19, 'A'), "ghp_" + std::string(19, 'A')},
        {"xghp_" + std::string(30, 'A'), "xghp_" + std::string(30, 'A')},  // no word boundary
        {"github_pat_11ABC_" + std::string(20, 'z'), m},
        {"key sk-ant-api03-" + std::string(16, 'k'), "key " + m},
        {"sk-proj-abc_DEF-123456789", m},
        {"AKIAIOSFODNN7EXAMPLE", m},
        {"AKIAIOSFODNN7EXAMPLEMORE", m + "MORE"},
        {"xoxb-123456789-abc", m},
        {"AIza" + std::string(35, 'Q'), m},
        {"glpat-" + std::string(20, 'g'), m},
        {"Bearer eyJhbGciOiJI.eyJzdWIiOiIx.SflKxwRJSM", "Bearer " + m},
        {"eyJhbGciOi.eyJzdWIiOiIx.SflKxwRJSM", "eyJhbGciOi.eyJzdWIiOiIx.SflKxwRJSM"},  // 7 after the prefix
        {R"(password = "geheim 123")", R"(password = )" + m},
        {"Passwort: 'ab'", "Passwort: " + m},
        {"\"api_key\": \"abcd\"", "\"api_key\": " + m},
        {"client-secret=hunter22;", "client-secret=" + m + ";"},
        {"PRIVATE_KEY = s3cr3t", "PRIVATE_KEY = " + m},
        {"pwd=abc", "pwd=abc"},  // three unquoted characters stay
        {"passwords=abcd", "passwords=abcd"},  // not the whole word
        {"token:\tabcd,efgh", "token:\t" + m + ",efgh"},
        {std::string(40, 'a') + "1234", std::string(40, 'a') + "1234"},
        {gemischt, m},
        {gemischt + "==!", m + "!"},
        {"/" + gemischt.substr(1), m},
        {"x." + gemischt.substr(0, 39), "x." + gemischt.substr(0, 39)},  // 39 characters stay
        {"Normaler Satz mit Ümlaut und Zahl 42.", "Normaler Satz mit Ümlaut und Zahl 42."},
        {"", ""},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Sicherheit::Schwaerzen(fall.text), fall.geschwaerzt) << fall.text;
    EXPECT_EQ(Sicherheit::Schwaerzen(std::nullopt), "");
}

TEST(Sicherheit, AreasAndMessages) {
    auto bereiche = Sicherheit::Bereiche({"kunde/a.cpp", "helfer\\b.cpp", "README.md", "kunde/x/y.cpp", ".github/ci.yml",
                                          "/abs/z", "Kunde/c.cpp"});
    ASSERT_EQ(bereiche.size(), 3u);
    EXPECT_EQ(bereiche[0], (BereichAenderung{.Bereich = "Kunde", .Anzahl = 1}));
    EXPECT_EQ(bereiche[1], (BereichAenderung{.Bereich = "helfer", .Anzahl = 1}));
    EXPECT_EQ(bereiche[2], (BereichAenderung{.Bereich = "kunde", .Anzahl = 2}));
    EXPECT_TRUE(Sicherheit::Bereiche({}).empty());
    EXPECT_EQ(ModellJson::Schreibe(Aenderungsmeldung{.Commit = "abc1234", .Bereiche = ListeVon(bereiche)}),
              R"({"commit":"abc1234","bereiche":[{"bereich":"Kunde","anzahl":1},{"bereich":"helfer","anzahl":1},)"
              R"({"bereich":"kunde","anzahl":2}]})");

    EXPECT_EQ(Sicherheit::Commitnachricht(ReviewAuftrag{.Kennung = "S.4", .SecurityFix = true}, 88),
              "S.4: Sicherheitskorrektur\n\nsecurity-fix · Lauf 88\n");
    EXPECT_EQ(ModellJson::Schreibe(BefundMeldung{.Befunde = ListeVon<Befund>({})}), R"({"befunde":[],"commit":null})");
}

}  // namespace orvane::modell
