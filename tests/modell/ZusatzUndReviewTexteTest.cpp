/*
 * Pins the exact German wording that task additions and branch reviews are shown with, so a change
 * to a separator, a cut length or a sort order fails here. The first test takes user input apart
 * into task identifiers and joins them back into lines. The second changes one review record step
 * by step through its states and compares the text after each step. The last fills a list with
 * open and merged reviews and checks order, shortening and the fallback sentences.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::DatumZeit;
using Texte = std::vector<std::string>;

TEST(AufgabenZusatzTexte, KennungenUndEntfernen) {
    std::vector<Aufgabe> aufgaben = {{.Kennung = "27.4"}, {.Kennung = "27.5", .Titel = " Fenster schliessen "}};
    auto [kennungen, offen] =
        AufgabenZusatz::KennungenAus("27.4, fenster SCHLIESSEN; FM.2 – FM.3, foo, -, 27.x, .a, a., a..b, 27.4", aufgaben);
    // A part of the input matches an identifier or a title; titles are compared trimmed and
    // without case, so "fenster SCHLIESSEN" becomes 27.5. 27.x is taken although no task has it,
    // because its dotted form is enough. The repeated 27.4 is dropped, and the dashes land in
    // neither list.
    EXPECT_EQ(kennungen, (Texte{"27.4", "27.5", "FM.2", "FM.3", "27.x"}));
    EXPECT_EQ(offen, (Texte{"foo", ".a", "a.", "a..b"}));
    EXPECT_EQ(AufgabenZusatz::KennungenAus("  ", aufgaben), (std::pair<Texte, Texte>{}));

    Texte braucht{" 27.4 ", "27.5", "27.6"};
    EXPECT_EQ(AufgabenZusatz::OhneEntfernte(braucht, "ALLE"), (std::pair<Texte, Texte>{{}, braucht}));
    // The first list is what stays, the second what was removed. Entries are compared trimmed but
    // returned as they were, hence " 27.4 " with its spaces.
    EXPECT_EQ(AufgabenZusatz::OhneEntfernte(braucht, "27.4,27.5"), (std::pair<Texte, Texte>{{"27.6"}, {" 27.4 ", "27.5"}}));
    EXPECT_EQ(AufgabenZusatz::OhneEntfernte(braucht, ""), (std::pair<Texte, Texte>{braucht, {}}));

    EXPECT_EQ(AufgabenZusatz::Text({}), "");
    EXPECT_EQ(AufgabenZusatz::Text({.Fertig = "Tests grün", .Braucht = TexteVon({"27.1", "27.2"})}),
              "Fertig, wenn: Tests grün\nBraucht: 27.1, 27.2");
}

TEST(ZweigreviewTexte, ZeilenUndVoll) {
    // The prefix "local_" goes first, then eight characters are kept; a shorter name stays whole.
    EXPECT_EQ(Zweigreviews::SitzungKurz("local_0123456789abcdef"), "01234567");
    EXPECT_EQ(Zweigreviews::SitzungKurz("abcdefg"), "abcdefg");
    Zweigreview r{.Kennung = "27.4", .Zweig = "z/27.4", .Commit = "0123456789abc", .Autor = "local_abcdefghij",
                  .AutorRechner = "pc1", .Runde = 1, .Befunde = TexteVon({"alt"}), .Dringend = true};
    EXPECT_EQ(Zweigreviews::Zeile(r), "27.4 wartet auf Review (z/27.4, dringend)");
    EXPECT_EQ(Zweigreviews::Voll(r), "27.4 wartet auf Review (z/27.4, dringend)\n  Zweig z/27.4 · Runde 1 · Autor "
                                     "abcdefgh auf pc1 · Commit 012345678\n  Frühere Befunde 1: alt");
    // Reviewer and run number are still unset here and print as "?".
    r.Stand = ZweigreviewStand::ImReview;
    r.Runde = 3;
    EXPECT_EQ(Zweigreviews::Zeile(r), "27.4 im Review bei ? (Lauf ?, Runde 3)");
    r.Stand = ZweigreviewStand::Maengel;
    r.Befunde = TexteVon({std::string(130, 'b'), "zwei"});
    r.Vermerk = "eilig";
    // The (2) counts all findings, but only the first is shown, cut from 130 to 120 characters.
    EXPECT_EQ(Zweigreviews::Zeile(r), "27.4 Mängel (2): " + std::string(120, 'b') + " … · eilig");
    r.Stand = ZweigreviewStand::Gemerged;
    r.MergeCommit = "fedcba9876";
    r.Reviewer = "codex";
    r.Gemeldet = DatumZeit::Aus(2026, 1, 1, 10, 0);
    r.GemergedUm = r.Gemeldet + std::chrono::minutes(90);
    EXPECT_EQ(Zweigreviews::Zeile(r), "27.4 gemerged (fedcba987, codex, 1 Std. 30 Min. nach fertig)");
    // The findings are still in the record; once merged, the long form no longer shows them.
    EXPECT_EQ(Zweigreviews::Voll(r).find("Befund"), std::string::npos);
}

TEST(ZweigreviewTexte, Auflistung) {
    std::vector<Zweigreview> liste;
    for (int i = 0; i < 20; ++i)
        liste.push_back({.Kennung = "1." + std::to_string(i), .Zweig = "z", .Autor = i == 19 ? "local_meinesitzung" : "x",
                         .Stand = i == 5 ? ZweigreviewStand::Maengel : ZweigreviewStand::WartetAufReview,
                         .Gemeldet = DatumZeit::Aus(2026, 1, 1, 0, i)});
    for (int i = 0; i < 10; ++i)
        liste.push_back({.Kennung = "2." + std::to_string(i), .Stand = ZweigreviewStand::Gemerged,
                         .Geaendert = DatumZeit::Aus(2026, 1, 2, 0, i)});
    // The author local_meinesitzung and this caller count as the same session although the strings
    // differ in prefix and ending.
    std::string text = Zweigreviews::Auflistung(liste, std::nullopt, "meinesitzung-mehr");
    auto zeilen = plattform::Text::Teile(text, '\n');
    // Of 20 open reviews 13 get a line, then come the line for the other 7 and the hint. The
    // merged ones get none.
    ASSERT_EQ(zeilen.size(), 15u);
    EXPECT_EQ(zeilen[0], "1.19 wartet auf Review (z) (deins)");
    EXPECT_EQ(zeilen[1], "1.0 wartet auf Review (z)");
    EXPECT_EQ(zeilen[13], "… und 7 weitere offene");
    // The hint takes 1.5 as its example, the one entry with the state Maengel.
    EXPECT_EQ(zeilen[14], "Befunde ganz: reviews aufgabe=<Kennung> (z. B. aufgabe=1.5)");

    // With nothing open the merged reviews are listed, the latest change first.
    std::vector<Zweigreview> wenige(liste.end() - 3, liste.end());
    EXPECT_EQ(Zweigreviews::Auflistung(wenige, std::nullopt, std::nullopt),
              "2.9 gemerged (?, ?)\n2.8 gemerged (?, ?)\n2.7 gemerged (?, ?)");
    EXPECT_EQ(Zweigreviews::Auflistung({}, std::nullopt, std::nullopt), "Keine Zweig-Reviews.");
    // The identifier asked for is trimmed before the search and in the answer.
    EXPECT_EQ(Zweigreviews::Auflistung(liste, " 9.9 ", std::nullopt), "Kein Zweig-Review für 9.9.");
    EXPECT_TRUE(Zweigreviews::Auflistung(liste, "2.1", std::nullopt).starts_with("2.1 gemerged"));
}

}  // namespace orvane::modell
