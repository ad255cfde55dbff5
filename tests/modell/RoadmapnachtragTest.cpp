#include "tests/attrappen/Testdaten.h"
#include "modell/arbeit/Roadmapnachtrag.h"

#include <gtest/gtest.h>


namespace orvane::modell {

namespace {

std::string Datei(const std::string& name) { return attrappen::Testdatei("modell/" + name); }

// A byte order mark, CR LF endings, and before the tables a lone CR and a line separator, at
// which the reader ends lines too.
const std::string Kasse = Datei("roadmap-kasse.md");

}  // namespace

TEST(Roadmapnachtrag, MarkChangesOnlyTheStatusCellOfTheRightRow) {
    ASSERT_FALSE(Kasse.empty());
    auto neu = Roadmapnachtrag::Fertig(Kasse, "kasse", "M3.2");
    ASSERT_TRUE(neu);
    EXPECT_EQ(*neu, Datei("roadmap-kasse-fertig.md"));

    // Rows that are done in any form stay as they are; so does a missing task.
    for (auto kennung : {"M3.1", "M3.4", "M4.1", "M9.9"}) EXPECT_FALSE(Roadmapnachtrag::Fertig(Kasse, "kasse", kennung)) << kennung;

    // A row without a closing "|": the cell ends at the last non-blank character, the trailing
    // blanks stay behind the new text.
    neu = Roadmapnachtrag::Fertig(Kasse, "kasse", "M3.5");
    ASSERT_TRUE(neu);
    EXPECT_NE(neu->find("| 5 | Suche | fertig (nächste Fassung)    \r\n"), std::string::npos);
}

TEST(Roadmapnachtrag, ReleaseReplacesTheMarkInTheNamedRows) {
    EXPECT_EQ(Roadmapnachtrag::Offen(Kasse, "kasse"), (std::vector<std::string>{"M3.1", "M3.3", "M4.1"}));

    auto nachtrag = Roadmapnachtrag::Fassung(Kasse, "kasse", "2.3.1.140", {"M3.4", "M3.3", "M3.2", "M3.1"});
    ASSERT_TRUE(nachtrag.Text);
    EXPECT_EQ(*nachtrag.Text, Datei("roadmap-kasse-fassung.md"));
    EXPECT_EQ(nachtrag.Kennungen, (std::vector<std::string>{"M3.1", "M3.3"}));

    // Rows that are open, released or not named give no change at all.
    nachtrag = Roadmapnachtrag::Fassung(Kasse, "kasse", "2.3.1.140", {"M3.2", "M3.4", "M9.1"});
    EXPECT_FALSE(nachtrag.Text);
    EXPECT_TRUE(nachtrag.Kennungen.empty());

    // A release text with "|" or a line end cannot break the row.
    nachtrag = Roadmapnachtrag::Fassung("| Nr | Stand |\n|--|--|\n| 1 | fertig (nächste Fassung) |\n", "k", "1|2\n3",
                                        {"k.1"});
    EXPECT_EQ(nachtrag.Text, "| Nr | Stand |\n|--|--|\n| 1 | fertig (1\\|2 3) |\n");
}

TEST(Roadmapnachtrag, RecognisesTheMarkInItsVariants) {
    for (auto [zelle, ist] : {std::pair{"fertig (nächste Fassung)", true}, {"Fertig ( naechste   Fassung )", true},
                              {"**FERTIG (NÄCHSTE FASSUNG)**", true}, {"`fertig(nächste fassung)`", true},
                              {"fertig (nächste Fassung) …", true}, {"fertig (2.3.1.140)", false},
                              {"fertig (nächsteFassung)", false}, {"fertig", false},
                              {"fertig (nächste Fassung) ok", false}, {"", false}})
        EXPECT_EQ(Roadmapnachtrag::IstNaechsteFassung(zelle), ist) << zelle;
}

TEST(Roadmapnachtrag, FindsByIdentifierThenIdentifierCellThenTitle) {
    const std::string einmal = "## Meilenstein 3\n| Nr | Aufgabe | Stand |\n|-|-|-|\n| 7 | Cache | offen |\n";
    auto ort = Roadmapnachtrag::Finde(einmal, "kasse", "7");
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->Kennung, "M3.7");

    // Two identifier cells read 7: the title rule decides, and finds nothing here.
    const std::string zweimal = einmal + "\n| Nr | Aufgabe | Stand |\n|-|-|-|\n| 7 | Druck | offen |\n";
    EXPECT_FALSE(Roadmapnachtrag::Finde(zweimal, "kasse", "7"));
    ASSERT_TRUE(Roadmapnachtrag::Finde(zweimal, "kasse", "M3.7 (2)"));
    EXPECT_EQ(Roadmapnachtrag::Finde(zweimal, "kasse", "M3.7 (2)")->Zeile, 7);

    const std::string wuensche = "| Nr | Aufgabe | Stand |\n|-|-|-|\n| 1 | SW.12b Farben | offen |\n"
                                 "| 2 | SW.12.1 Ränder | offen |\n| 3 | SW.12 – Schrift | offen |\n| 4 | SW.120 | offen |\n";
    ort = Roadmapnachtrag::Finde(wuensche, "wunsch", "SW.12");
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->Kennung, "wunsch.3");
    ASSERT_TRUE(Roadmapnachtrag::Finde(wuensche + "| 5 | SW.13 | offen |\n", "wunsch", "SW.13"));
    EXPECT_FALSE(Roadmapnachtrag::Finde(wuensche + "| 5 | SW.12 | offen |\n", "wunsch", "SW.12"));
    EXPECT_FALSE(Roadmapnachtrag::Finde(wuensche, "wunsch", "SW.1"));
}

TEST(Roadmapnachtrag, CellsAreCountedAsTheReaderCountsThem) {
    struct Fall {
        std::string Zeile;
        std::int32_t Index;
        std::optional<std::string> Zelle;
        std::string Ersetzt;  // with "neu|x"
    };
    for (const auto& fall : {
             Fall{"| 1 | a | offen |", 2, "offen", "| 1 | a | neu\\|x |"},
             Fall{"  | 1 | a |  offen  |  \r", 2, "offen", "  | 1 | a | neu\\|x |  \r"},
             Fall{"1 | a | offen", 2, "offen", "1 | a | neu\\|x "},
             Fall{"| 1 | a \\| b | offen |", 1, "a \\| b", "| 1 | neu\\|x | offen |"},
             Fall{"| `a|b` | offen |", 1, "offen", "| `a|b` | neu\\|x |"},
             Fall{"| `a|b | c` ` |", 1, "b", "| `a| neu\\|x | c` ` |"},  // odd backticks: no code span
             Fall{"|\u00A0ä | ö |", 1, "ö", "|\u00A0ä | neu\\|x |"},
             Fall{"| 1 | a |", 2, std::nullopt, "| 1 | a |"},
             Fall{"| 1 | a |", -1, std::nullopt, "| 1 | a |"},
         }) {
        EXPECT_EQ(Roadmapnachtrag::Zelle(fall.Zeile, fall.Index), fall.Zelle) << fall.Zeile;
        EXPECT_EQ(Roadmapnachtrag::ErsetzeZelle(fall.Zeile, fall.Index, "neu|x"), fall.Ersetzt) << fall.Zeile;
    }
}

}  // namespace orvane::modell
