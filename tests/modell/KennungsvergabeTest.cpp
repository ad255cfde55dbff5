/*
 * Tests how the next task identifier is chosen from those already known and how typed text is
 * matched to a task. Known identifiers count by their core, without prefix and addition; the style
 * in use decides between letters and numbers, and the result must not collide with a known
 * identifier. Where no valid answer exists, the result is std::nullopt.
 */
#include "modell/mcp/Kennungsvergabe.h"

#include <gtest/gtest.h>

#include "modell/mcp/Kennungen.h"

namespace orvane::modell {

namespace {

std::vector<std::string> Reihe(const std::string& basis, char von, char bis) {
    std::vector<std::string> k;
    for (char z = von; z <= bis; ++z) k.push_back(basis + z);
    return k;
}

std::vector<std::string> Nummern(const std::string& basis, int von, int bis) {
    std::vector<std::string> k;
    for (int i = von; i <= bis; ++i) k.push_back(basis + "." + std::to_string(i));
    return k;
}

}  // namespace

TEST(Kennungsvergabe, Normalform) {
    EXPECT_EQ(Kennungsvergabe::Kern("  UI.L5.3 (2) ", "UI"), "L5.3");
    // Removing the prefix here would leave nothing, so the text stays as it is.
    EXPECT_EQ(Kennungsvergabe::Kern("UI.", "UI"), "UI.");
    EXPECT_EQ(Kennungsvergabe::Kern("UI.L5.3 (2)", ""), "UI.L5.3");
    EXPECT_TRUE(Kennungsvergabe::Gleich("27.4", "27.4 (3)", "irgendwo"));
    EXPECT_FALSE(Kennungsvergabe::Gleich("Sw.3", "SW.3", ""));
}

TEST(Kennungsvergabe, NaechsteKennung) {
    auto mit = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Fall {
        const char* Name;
        std::vector<std::string> Bekannt;
        std::optional<std::string> Etappe;
        std::optional<std::string> Erwartet;
    };
    std::vector<std::string> sw = Nummern("SW", 1, 30);
    sw[6] = "SW.7 (2)";
    // New children go on behind the highest one: 27.9 leads to 27.10 and the gap after 27.2 stays
    // open. Without children the style used elsewhere decides: 3a and 5c outvote 7.1, so 12 gets
    // 12a, and a tie gives a number. The base M takes a number even where letters prevail, so it
    // becomes M.1.
    const Fall faelle[] = {
        {"Buchstaben weiter", Reihe("4", 'a', 'q'), "4", "4r"},
        {"nach z die Nummer, die belegt ist", mit(Reihe("4", 'a', 'z'), {"4.1"}), "4", "4.2"},
        {"Zusatz zählt mit", sw, "SW", "SW.31"},
        {"keine Lücken füllen", {"27.1", "27.2", "27.9"}, "27", "27.10"},
        {"Buchstabenstil herrscht", {"3a", "5c", "7.1"}, "12", "12a"},
        {"Nummernstil herrscht", {"3a", "7.1", "8.2"}, "12", "12.1"},
        {"Gleichstand", {"3a", "7.1"}, "12", "12.1"},
        {"Basis mit Buchstabe", {"3a", "5c"}, "M", "M.1"},
        {"leer", {}, "", std::nullopt},
        {"fehlt", {}, std::nullopt, std::nullopt},
        {"Leerzeichen", {}, "2 7", std::nullopt},
        {"Schrägstrich", {}, "a/b", std::nullopt},
        {"Strich", {}, "a|b", std::nullopt},
        {"21 Zeichen", {}, std::string(21, 'x'), std::nullopt},
        // 64 bits: the child after 2147483647 is 2147483648, not a wrapped negative number.
        {"grösste Nummer", {"9.2147483647"}, "9", "9.2147483648"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(Kennungsvergabe::Naechste(f.Bekannt, "", f.Etappe), f.Erwartet);
    }
    // The prefix is dropped from the known identifiers and the stage alike, so 6.1 and 6.2 count
    // together and the answer carries no prefix.
    EXPECT_EQ(Kennungsvergabe::Naechste({"UI.6.1", "6.2 (1)"}, "UI", "UI.6"), "6.3");
    std::string zwanzig(20, 'x');
    EXPECT_EQ(Kennungsvergabe::Naechste({}, "", zwanzig), zwanzig + ".1");
}

TEST(Kennungsvergabe, KollisionRechnetIn64BitUndGibtAufOhneFreieNummer) {
    // 9.2147483648 and up do not count as children (beyond 32 bits) but are taken: the search goes
    // on above 2147483647 without wrapping, and when its 999 tries are all taken there is no answer.
    auto bekannt = [](int belegt) {
        std::vector<std::string> k = {"9.2147483647"};
        for (int i = 0; i < belegt; ++i) k.push_back("9." + std::to_string(2147483648LL + i));
        return k;
    };
    // 998 taken numbers reach up to 2147484645, so the last of the 999 tries finds 2147484646
    // free. With one more taken, that try fails too.
    EXPECT_EQ(Kennungsvergabe::Naechste(bekannt(998), "", "9"), "9.2147484646");
    EXPECT_EQ(Kennungsvergabe::Naechste(bekannt(999), "", "9"), std::nullopt);
}

TEST(Kennungsvergabe, WunschnummerUndRoadmap) {
    // xSW.9 does not count because SW stands inside a word, nor does the eight-digit number, so 5
    // is the highest and 6 follows.
    EXPECT_EQ(Kennungsvergabe::NaechsteWunschnummer({"SW.5", "xSW.9", "SW.12345678"}), 6);
    EXPECT_EQ(Kennungsvergabe::NaechsteWunschnummer({"SW.5", std::nullopt, "", "Siehe SW.7."}), 8);
    EXPECT_EQ(Kennungsvergabe::NaechsteWunschnummer({}), 1);

    std::string roadmap =
        "# Etappe 27\r\n\r\n| Kennung | Titel | Status |\r\n|---|---|---|\r\n| **27.4** Knopf | Knopf bauen | offen |\r\n";
    auto kennungen = Kennungsvergabe::AusRoadmap(roadmap, "o/r", "");
    ASSERT_GE(kennungen.size(), 2u);
    EXPECT_EQ(kennungen[0], "Kennung");
    EXPECT_EQ(kennungen[1], "27.4");
    EXPECT_EQ(std::count(kennungen.begin(), kennungen.end(), "---"), 0);
}

TEST(Kennungen, Aufloesen) {
    std::vector<Aufgabe> aufgaben = {
        {.Kennung = "27.4", .Titel = "Knopf"},
        {.Kennung = "27.41", .Titel = " Zweiter Knopf "},
        {.Kennung = "4r", .Titel = "Menü"},
    };
    auto kennung = [&](std::string_view text) {
        auto a = Kennungen::Aufloesen(text, aufgaben);
        return a ? a->Kennung : "";
    };
    // An identifier counts only as a whole: 27.41 is not taken for 27.4, and 27.4x matches
    // nothing, while a blank, tab or colon may follow. Text without an identifier is compared with
    // the titles, trimmed and without regard to case, umlauts included.
    EXPECT_EQ(kennung("27.41 Knopf"), "27.41");
    EXPECT_EQ(kennung(" 27.4: mehr Worte"), "27.4");
    EXPECT_EQ(kennung("27.4\tx"), "27.4");
    EXPECT_EQ(kennung("zweiter knopf"), "27.41");
    EXPECT_EQ(kennung("MENÜ"), "4r");
    EXPECT_EQ(kennung("27.4x"), "");
    EXPECT_TRUE(Kennungen::Meint(" 27.4 ", "27.4"));
    EXPECT_TRUE(Kennungen::Meint("27.4: Knopf", "27.4"));
    EXPECT_FALSE(Kennungen::Meint("27.41", "27.4"));
    EXPECT_FALSE(Kennungen::Meint("x", " "));
    EXPECT_FALSE(Kennungen::Langform("27.4", "27.4"));
}

}  // namespace orvane::modell
