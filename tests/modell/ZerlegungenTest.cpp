#include "tests/attrappen/Testdaten.h"
#include "modell/arbeit/Zerlegungen.h"

#include <gtest/gtest.h>


namespace orvane::modell {

namespace {

std::string Datei(const std::string& name) { return attrappen::Testdatei("modell/" + name); }

std::vector<std::string> Texte(const Liste<std::string>& liste) { return liste ? *liste : std::vector<std::string>{}; }

std::string MitCrLf(const std::string& text) {
    std::string aus;
    for (char c : text) {
        if (c == '\n') aus += '\r';
        aus += c;
    }
    return aus;
}

}  // namespace

TEST(Zerlegungen, ReadsTheBlocksOfAnAnswer) {
    auto antwort = Datei("zerlegung-antwort.md");
    auto vorschlaege = Zerlegungen::Lies(antwort);
    ASSERT_EQ(vorschlaege->size(), 3u);

    const auto& erster = (*vorschlaege)[0];
    EXPECT_EQ(erster.Nr, 1);
    EXPECT_EQ(erster.Titel, "Export");
    EXPECT_EQ(erster.Aufwand, "mittel");
    EXPECT_EQ(Texte(erster.Dateien), (std::vector<std::string>{"src/Export.cs", "src/Format.cs"}));
    EXPECT_EQ(Texte(erster.Braucht), std::vector<std::string>{});
    EXPECT_EQ(erster.Fertig, "Test Export grün");
    // Once the description has begun, keyword lines belong to it; inner indentation stays.
    EXPECT_EQ(erster.Beschreibung, "Erster Satz\ntitel: X\naufwand: hoch\n   eingerückte Zeile");

    // No number: the count of proposals taken so far plus one. A blank done line gives null.
    const auto& zweiter = (*vorschlaege)[1];
    EXPECT_EQ(zweiter.Nr, 2);
    EXPECT_EQ(zweiter.Aufwand, "niedrig");
    EXPECT_EQ(Texte(zweiter.Braucht), (std::vector<std::string>{"M3.1", "4"}));
    EXPECT_FALSE(zweiter.Fertig);
    EXPECT_EQ(zweiter.Beschreibung, "Nur auf der nächsten Zeile.");

    // The blocks without description (9) and without title (A) are dropped and not counted;
    // an effort line with nothing after the colon gives an empty effort.
    const auto& dritter = (*vorschlaege)[2];
    EXPECT_EQ(dritter.Nr, 7);
    EXPECT_EQ(dritter.Titel, "Mit Doppelpunkt");
    EXPECT_EQ(dritter.Aufwand, "");
    EXPECT_EQ(dritter.Beschreibung, "Der Block endet erst bei Ende.\n=== Endspurt gehört zur Beschreibung");

    // CR LF endings read exactly like LF endings.
    auto mitCrLf = Zerlegungen::Lies(MitCrLf(antwort));
    ASSERT_EQ(mitCrLf->size(), vorschlaege->size());
    for (std::size_t i = 0; i < mitCrLf->size(); ++i)
        EXPECT_EQ(Gedruckt((*mitCrLf)[i]), Gedruckt((*vorschlaege)[i]));
}

TEST(Zerlegungen, KeepsAtMostTwentyProposals) {
    std::string antwort;
    for (int i = 1; i <= 25; ++i)
        antwort += "=== Ticket " + std::to_string(i) + "\ntitel: T" + std::to_string(i) + "\nbeschreibung: B\n";
    auto vorschlaege = Zerlegungen::Lies(antwort);
    ASSERT_EQ(vorschlaege->size(), Zerlegungen::HoechstensVorschlaege);
    EXPECT_EQ(vorschlaege->back().Titel, "T20");
}

TEST(Zerlegungen, EndMarksAndHeaders) {
    auto block = [](std::string_view kopf) {
        return std::string(kopf) + "\ntitel: T\nbeschreibung: B\n=== Ticket\ntitel: U\nbeschreibung: C\n";
    };
    struct Fall {
        std::string Antwort;
        std::vector<std::int32_t> Nummern;
    };
    for (const auto& fall : {
             Fall{block("=== Ticket -3"), {-3, 2}},
             Fall{block("=== Ticket +4 ::"), {4, 2}},
             Fall{block("=== ticket 99999999999"), {1, 2}},  // does not fit 32 bits
             Fall{block("===Ticket 5"), {1}},  // not a header: its lines fall outside any block
             Fall{block("=== Ticket 5") + "=== Endergebnis\n" + block("=== Ticket 6"), {5, 2}},
             Fall{"=== Ticket 1\ntitel: T\nbeschreibung: B\n=== End\n", {1}},  // too short to end
             Fall{"=== Ticket 1\ntitel: T\n=== ende\nbeschreibung: B\n", {}},
             Fall{"", {}},
         }) {
        std::vector<std::int32_t> nummern;
        auto vorschlaege = Zerlegungen::Lies(fall.Antwort);
        for (const auto& v : *vorschlaege) nummern.push_back(v.Nr);
        EXPECT_EQ(nummern, fall.Nummern) << fall.Antwort;
    }
    EXPECT_TRUE(Zerlegungen::Lies(std::nullopt)->empty());
}

}  // namespace orvane::modell
