/*
 * Tests the tools that order the removal of worktrees, branches, folders and files on a computer,
 * show the state of such orders and cancel them. The argument readers are tried alone first; the
 * tools are then called by name against a service double with preset answers, and what they sent
 * is read back from its recorded requests. An order passes three stages: the targets are checked
 * locally, the computer's offer is fetched, and only then is the order posted. A refusal at one
 * stage keeps the later ones from running.
 */
#include "mcp/werkzeuge/ReinigungsWerkzeuge.h"

#include <gtest/gtest.h>

#include "modell/bau/Reinigung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

TEST(Reinigungslisten, TexteFeldUndJsonInText) {
    const std::vector<std::string> zwei{"/a/wt-1", "/b/wt-2"};
    // One list in five shapes: text with a comma, text with a line break and quotes, an array,
    // JSON inside a text, and an array mixing an object with JSON text. Both path and pfad name
    // the path in an object.
    for (const auto& wert : {JsonWert("/a/wt-1, /b/wt-2"), JsonWert("/a/wt-1\n'/b/wt-2'"), JsonWert({"/a/wt-1", "/b/wt-2"}),
                             JsonWert(R"( ["/a/wt-1",{"path":"/b/wt-2"}])"), JsonWert({{{"pfad", "/a/wt-1"}}, "[\"/b/wt-2\"]"})})
        EXPECT_EQ(ReinigungsWerkzeuge::Texte({{"w", wert}}, "w"), zwei) << wert.dump();
    // Text inside an array is unpacked as well: the element ["/a"] gives /a, not the bracketed
    // text.
    EXPECT_EQ(ReinigungsWerkzeuge::Texte({{"w", {R"(["/a"])"}}}, "w"), std::vector<std::string>{"/a"});
    // Four levels at most; numbers contribute nothing.
    EXPECT_TRUE(ReinigungsWerkzeuge::Texte({{"w", {{{{"/tief"}}}}}}, "w").empty());
    EXPECT_TRUE(ReinigungsWerkzeuge::Texte({{"w", 5}}, "w").empty());
    // Text that begins like JSON but is broken throws, rather than being taken for a path.
    EXPECT_THROW(ReinigungsWerkzeuge::Texte({{"w", "[kaputt"}}, "w"), plattform::JsonFehler);

    // Three outcomes: yes, no, and empty for anything else. Blanks and case do not matter, and the
    // text 1 means yes while the number 1 means nothing.
    for (const auto& [wert, ja] : std::vector<std::pair<JsonWert, std::optional<bool>>>{
             {true, true}, {" JA ", true}, {"1", true}, {"nein", false}, {false, false}, {"vielleicht", std::nullopt}, {1, std::nullopt}})
        EXPECT_EQ(ReinigungsWerkzeuge::Ja({{"j", wert}}, "j"), ja) << wert.dump();
    EXPECT_EQ(ReinigungsWerkzeuge::Text({{"nr", 12}}, "nr"), "12");
}

// Project, session and computer are fixed values, so no repository or transcript is needed. The
// members build on each other in the order of declaration: the client needs the double's address,
// the tools need the client.
class Reinigen : public ::testing::Test {
protected:
    std::string Rufe(std::string_view name, const JsonWert& argumente) { return testruf::Rufe(werkzeuge, name, argumente); }

    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    ReinigungsWerkzeuge werkzeuge{kunde,
                                  ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                          .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                                          .Rechner = "pc1",
                                          .Ordner = "/nirgends"}};
};

TEST_F(Reinigen, PrueftZieleVorDemDienst) {
    std::string hundert;
    // Gives /w/t0 to /w/t100, thus 101 targets, one above the limit. The comma at the end adds no
    // empty 102nd.
    for (int i = 0; i < 101; ++i) hundert += "/w/t" + std::to_string(i) + ",";
    EXPECT_EQ(Rufe("reinigen", {{"ordner", hundert}}), "Zu viele Ziele (101); höchstens 100 je Auftrag.");
    EXPECT_EQ(Rufe("reinigen", {{"ordner", "relativ/x"}}),
              "Nicht angelegt: „relativ/x“ (ordner) ist kein absoluter Pfad. Beispiel: orvane-steuerhof-mcp werkzeug "
              "reinigen worktrees=D:/GitHub/Orvane/.claude/worktrees/wt-a,D:/GitHub/Orvane/.claude/worktrees/wt-b");
    EXPECT_EQ(Rufe("reinigen", {{"zweige", "main"}}),
              "Nicht angelegt: Ziel 1: Zweig fehlt, ist ungültig oder geschützt (main).");
    EXPECT_EQ(Rufe("reinigen", {{"alle_darf_weg", "ja"}, {"rechner", "pc2"}}),
              "alle_darf_weg geht nur für diesen Rechner (die Zweige liegen hier).");
    // Neither yes nor no counts as not given, so no target is left.
    EXPECT_TRUE(Rufe("reinigen", {{"alle_darf_weg", "vielleicht"}}).starts_with("Keine Ziele: "));
    // None of the refusals above has cost a request.
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // The computer is connected but offers only bauen, so the order is refused before it is
    // posted.
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"pc1","vorschriften":["bauen"]}])"));
    EXPECT_EQ(Rufe("reinigen", {{"dateien", "/a/b"}}),
              "pc1 nimmt keine Reinigungsaufträge an (Helfer älter als der Reinigungsdienst oder nicht verbunden).");
    // A refused offer list is the refusal, not "takes no orders".
    dienst.Antworte("GET", "/api/angebote", Antwort::Leer(403));
    EXPECT_TRUE(Rufe("reinigen", {{"dateien", "/a/b"}}).starts_with("Der Steuerhof-Dienst hat abgelehnt (403: "));
}

TEST_F(Reinigen, LegtDenAuftragMitLesbarerEingabeAn) {
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"pc1","vorschriften":["reinigen"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":9})"));
    // Three arguments of three kinds, one of them an array and two plain text, become one order
    // with three targets.
    EXPECT_EQ(Rufe("reinigen", {{"worktrees", {"/w/a"}}, {"zweige", "claude/x"}, {"ordner", "/o"}, {"nur_in_main", "nein"}}),
              "Reinigungsauftrag 9 an pc1: 3 Ziel(e). Stand mit reinigung_stand 9.");
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege")[0].Inhalt);
    EXPECT_EQ(gesendet["vonRechner"], "pc1");
    // The order's own folder stays null; the folder to be removed stands in the input.
    EXPECT_TRUE(gesendet["ordner"].is_null());
    // The input is JSON packed as text into the order. Reading it with the model's own reader
    // shows that the receiving side can understand it.
    const auto eingabe = modell::Reinigung::Lies(gesendet["eingabe"].get<std::string>());
    ASSERT_TRUE(eingabe);
    EXPECT_EQ(eingabe->Sitzung, "s1");
    const auto& ziele = *eingabe->Ziele;
    EXPECT_EQ(*ziele[0], (modell::Reinigungsziel{.Art = "worktree", .Pfad = "/w/a", .NurInMain = false}));
    EXPECT_EQ(*ziele[1], (modell::Reinigungsziel{.Art = "zweig", .Zweig = "claude/x", .NurInMain = false}));
    // nur_in_main set to no reaches the worktree and the branch, but not the folder, which keeps
    // true.
    EXPECT_EQ(*ziele[2], (modell::Reinigungsziel{.Art = "ordner", .Pfad = "/o", .NurInMain = true}));

    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Text("nein", 409));
    EXPECT_EQ(Rufe("reinigen", {{"ordner", "/o"}}), "Nicht angelegt: 409: nein");
}

TEST_F(Reinigen, StandUndAbbruch) {
    // Six running orders, each with a protocol that mixes line ends and holds a blank line. Only
    // order 6 ends with the line that marks it as waiting.
    std::string liste = "[";
    for (int i = 1; i <= 6; ++i) {
        liste += std::string(i > 1 ? "," : "") + R"({"nr":)" + std::to_string(i) +
                 R"(,"anRechner":"pc1","vorschrift":"reinigen","zustand":"Laeuft","angelegt":"2026-01-02T10:00:00Z",)"
                 R"("protokoll":"a\r\nb\n\nc)" + std::string(i == 6 ? "\\n[Reinigung] wartet" : "") + R"("})";
    }
    // Order 7 is of another kind and order 8 has ended, so neither counts among the six open ones.
    liste += R"(,{"nr":7,"anRechner":"pc1","vorschrift":"bauen","zustand":"Laeuft"},)"
             R"({"nr":8,"anRechner":"pc1","vorschrift":"reinigen","zustand":"Fertig"}])";
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json(liste));
    const auto antwort = Rufe("reinigung_stand", JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "6 offen, 1 warten auf gesperrte Dateien.");
    EXPECT_TRUE(zeilen[1].starts_with("Nr 6 auf pc1: wartet auf gesperrte Dateien (angelegt ")) << zeilen[1];
    EXPECT_EQ(zeilen[2], "   c");
    EXPECT_EQ(zeilen[3], "   [Reinigung] wartet");
    EXPECT_EQ(zeilen[5], "   b");
    EXPECT_EQ(zeilen[14], "… (6 Zeilen mehr; mit nr einzeln)");

    EXPECT_EQ(Rufe("reinigung_stand", {{"nr", "abc"}}), "Kein Reinigungsauftrag abc in o/r.");
    // Order 7 exists but is no cleanup. The answer repeats the argument as typed, blanks included.
    EXPECT_EQ(Rufe("reinigung_stand", {{"nr", " +7 "}}), "Kein Reinigungsauftrag  +7  in o/r.");
    // An ended order can still be shown by its number, even without a protocol.
    EXPECT_TRUE(Rufe("reinigung_stand", {{"nr", 8}}).ends_with("\n(noch kein Protokoll)"));
    EXPECT_EQ(Rufe("reinigung_abbrechen", {{"nr", "abc"}}), "nr fehlt: die Nummer des Reinigungsauftrags (reinigung_stand).");
    EXPECT_EQ(Rufe("reinigung_abbrechen", {{"nr", "7"}}), "Kein Reinigungsauftrag 7 in o/r.");
    EXPECT_TRUE(Rufe("reinigung_abbrechen", {{"nr", "8"}}).ends_with(" – schon zu Ende, nichts abzubrechen."));
    dienst.Antworte("POST", "/api/bauauftraege/6/abbrechen", Antwort::Text("weg", 404));
    EXPECT_EQ(Rufe("reinigung_abbrechen", {{"nr", 6}}), "Nicht abgebrochen: 404: weg");
}

}  // namespace
}  // namespace orvane::mcp
