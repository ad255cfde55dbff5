/*
 * Covers the rules a branch review passes through, from the branch name that is handed in to the
 * commit message and the stored record. Reading the verdict leans towards refusal: an answer that
 * does not clearly say "gut" counts as "mängel" and gets a finding that explains why. The texts
 * for the reviewer and for the commit are compared whole, since their line breaks and limits are
 * part of the result. The record test then shows how the running time is derived and that JSON
 * brings the same record back.
 */
#include "modell/bau/Zweigreviews.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/bau/Zweigreview.h"
#include "modell/bau/ZweigreviewErgebnis.h"
#include "modell/bau/ZweigSenden.h"

namespace orvane::modell {

using namespace std::chrono_literals;
using plattform::DatumZeit;

TEST(Zweigreviews, BranchAndCommitChecks) {
    struct Fall {
        std::optional<std::string> zweig;
        bool gueltig;
    };
    // "Master" is refused like "main", so the reserved names are compared without case, while the
    // prefix refs/ is compared exactly: "Refs/x" passes. An absent name is refused like an empty
    // one.
    const Fall faelle[] = {
        {"feature/x", true},   {"claude/abc123/takt", true}, {"refs/heads/x", false}, {"a//b", false},
        {"a/", false},         {"feature..x", false},        {"main", false},         {"HEAD", false},
        {"Master", false},     {"-x", false},                {"a b", false},          {"", false},
        {std::nullopt, false}, {"Refs/x", true},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Zweigreviews::GueltigerZweig(fall.zweig), fall.gueltig) << fall.zweig.value_or("<null>");

    // A commit has 7 to 40 hex digits in either case. "abc123" is one short, and "abcdefg" has the
    // length but ends in a letter that is no hex digit.
    EXPECT_FALSE(Zweigreviews::GueltigerCommit("abc123"));
    EXPECT_TRUE(Zweigreviews::GueltigerCommit("ABCDEF1"));
    EXPECT_TRUE(Zweigreviews::GueltigerCommit(std::string(40, 'f')));
    EXPECT_FALSE(Zweigreviews::GueltigerCommit(std::string(41, 'f')));
    EXPECT_FALSE(Zweigreviews::GueltigerCommit("abcdefg"));
    EXPECT_FALSE(Zweigreviews::GueltigerCommit(std::nullopt));
    EXPECT_EQ(ZweigSenden::ReviewReferenz("claude/abc/x"), "refs/steuerhof/zweige/claude/abc/x");
}

TEST(Zweigreviews, ReadsTheVerdict) {
    const std::string ohneUrteil(Zweigreviews::OhneUrteil);
    const std::string ohneEinzelheiten(Zweigreviews::OhneEinzelheiten);
    struct Fall {
        std::optional<std::string> antwort;
        std::string urteil;
        std::vector<std::string> befunde;
        std::string betreff;
    };
    // "T" is the fallback subject and shows up wherever the answer gives none. Bold marks, list
    // signs and the case of the keywords are ignored, but "gut." with its full stop is no verdict.
    // If the verdict is missing, that finding comes first and the reported ones follow. The last
    // verdict and the last non-blank subject win, and "gut" discards all findings.
    const Fall faelle[] = {
        {"**Urteil:** **gut**\nBetreff: Takt sauber", "gut", {}, "Takt sauber"},
        {"- Urteil: **Mängel**\n- Befund: Test fehlt\n* befund: Name falsch", "mängel", {"Test fehlt", "Name falsch"}, "T"},
        {"Urteil: gut.", "mängel", {ohneUrteil}, "T"},
        {"Urteil: Maengel", "mängel", {ohneEinzelheiten}, "T"},
        {"URTEIL: mangel\nBefund: x", "mängel", {"x"}, "T"},
        {"Urteil: gut\nBefund: a\nBefund: b\nBefund: c", "gut", {}, "T"},
        {"Keine Marken hier", "mängel", {ohneUrteil}, "T"},
        {std::nullopt, "mängel", {ohneUrteil}, "T"},
        {"Befund: ohne Urteil", "mängel", {ohneUrteil, "ohne Urteil"}, "T"},
        {"Urteil: mängel\nUrteil: gut\nBefund:   \nBetreff: a\nBetreff: b\nBetreff:", "gut", {}, "b"},
        {"Urteil: mängel\nBefund: " + std::string(2001, 'x'), "mängel", {std::string(2000, 'x') + " …"}, "T"},
        {"Urteil: gut\nBetreff: " + std::string(201, 's'), "gut", {}, std::string(200, 's') + " …"},
    };
    for (const auto& fall : faelle) {
        auto a = Zweigreviews::Lies(fall.antwort, "T");
        EXPECT_EQ(a.Urteil, fall.urteil) << fall.antwort.value_or("<null>");
        EXPECT_EQ(a.Befunde, fall.befunde) << fall.antwort.value_or("<null>");
        EXPECT_EQ(a.Betreff, fall.betreff) << fall.antwort.value_or("<null>");
    }

    // Twenty findings are kept, the first ones, so B21 to B25 fall away.
    std::string viele = "Urteil: mängel\n";
    for (int i = 1; i <= 25; ++i) viele += "Befund: B" + std::to_string(i) + "\n";
    auto a = Zweigreviews::Lies(viele, "T");
    ASSERT_EQ(a.Befunde.size(), 20u);
    EXPECT_EQ(a.Befunde.back(), "B20");
}

TEST(Zweigreviews, Preamble) {
    std::vector<std::string> dateien;
    // One more than the 40 names that are printed: the count still says 41, and an ellipsis stands
    // for d41.
    for (int i = 1; i <= 41; ++i) dateien.push_back("d" + std::to_string(i));
    auto vorspann = Zweigreviews::Vorspann(".steuerhof-review/diff.patch", dateien, {});
    EXPECT_TRUE(vorspann.starts_with("Der Diff gegen origin/main liegt in .steuerhof-review/diff.patch (41 Dateien: d1, d2, "));
    EXPECT_TRUE(vorspann.ends_with(", d39, d40, …).\n\n"));
    // Without conflicts the paragraph about them is left out entirely.
    EXPECT_EQ(vorspann.find("Konflikte"), std::string::npos);

    EXPECT_EQ(Zweigreviews::Vorspann("x.patch", {"a", "b"}, {"b"}),
              "Der Diff gegen origin/main liegt in x.patch (2 Dateien: a, b).\n"
              "Der Squash-Merge hat Konflikte in: b. Löse sie nur, wenn die Lösung eindeutig ist (Konfliktmarken "
              "<<<<<<< ======= >>>>>>> entfernen, beide Absichten erhalten); sonst Urteil mängel mit dem Befund "
              "„Konflikt in <Datei>“.\n\n");
    EXPECT_EQ(Zweigreviews::Vorspann("x", {}, {}), "Der Diff gegen origin/main liegt in x (0 Dateien: ).\n\n");
}

TEST(Zweigreviews, CommitMessage) {
    // The line break in the author must not split the trailer line below; it comes out as a space.
    ZweigreviewAuftrag auftrag{.Kennung = "6s.3", .Titel = "Takt", .Bereich = "helfer", .Zweig = "claude/abc/takt",
                               .Runde = 2, .Autor = "Chat\nabc12345"};
    // The list sign before the subject is removed, and CR and LF each turn into a space, which
    // gives the two spaces after "Takt".
    EXPECT_EQ(Zweigreviews::Commitnachricht(auftrag, "- Takt\r\nmit Pause", "opus auf pc2", 77, {}),
              "6s.3: Takt  mit Pause\n\nReview: gut (Runde 2, opus auf pc2, Lauf 77)\n"
              "Zweig: claude/abc/takt · Autor: Chat abc12345\n");
    EXPECT_TRUE(Zweigreviews::Commitnachricht(auftrag, "Takt", "r", 1, {"a.cs", "b.cs"})
                    .ends_with("Nachgebessert vom Reviewer: a.cs, b.cs\n"));
}

TEST(Zweigreviews, Records) {
    // GemergedUm is not set yet, so there is no running time, although the state already says
    // merged.
    Zweigreview review{.Projekt = "orvane", .Kennung = "6s.3", .Zweig = "f/x", .Autor = "abc",
                       .Stand = ZweigreviewStand::Gemerged, .Runde = 1,
                       .Gemeldet = DatumZeit::Aus(2026, 4, 1, 12, 0, 0)};
    EXPECT_EQ(review.Durchlauf(), std::nullopt);
    review.GemergedUm = DatumZeit::Aus(2026, 4, 1, 13, 30, 0);
    EXPECT_EQ(review.Durchlauf(), plattform::Dauer(90min));
    // The first report takes precedence over the latest one: 10:00 to 13:30 gives 3 h 30 min,
    // where counting from Gemeldet at 12:00 gave 90 min.
    review.Erstgemeldet = DatumZeit::Aus(2026, 4, 1, 10, 0, 0);
    EXPECT_EQ(review.Durchlauf(), plattform::Dauer(3h + 30min));
    auto text = ModellJson::Schreibe(review);
    // The running time is computed, yet it is written as the last field; reading the text back
    // must cope with it and still give an equal record.
    EXPECT_TRUE(text.ends_with(R"("holauftrag":null,"durchlauf":"03:30:00"})")) << text;
    auto gelesen = ModellJson::Lies<Zweigreview>(text);
    EXPECT_EQ(gelesen, review);
    // The other fields may be absent from the JSON, and the state is read by its name.
    EXPECT_EQ(ModellJson::Lies<Zweigreview>(R"({"stand":"Maengel"})").Stand, ZweigreviewStand::Maengel);

    // Characters outside ASCII are written as escapes with upper-case hex digits, and unset fields
    // appear as null instead of being left out.
    EXPECT_EQ(ModellJson::Schreibe(ZweigreviewErgebnis{.Urteil = "mängel", .Befunde = TexteVon({"x"})}),
              R"({"urteil":"m\u00E4ngel","befunde":["x"],"mergeCommit":null,"betreff":null,"dateien":null})");
}

}  // namespace orvane::modell
