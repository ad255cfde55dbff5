/*
 * Checks the tool that judges whether a branch may be deleted. The first three tests feed literal
 * text to the static functions: chat list, worktree list, path form and verdict. The fixture tests
 * then run the whole tool against a temporary git repository and a scripted HTTP service. There
 * the chat answer has to be set before Pruefe is called, because the tool asks for it during the
 * run.
 */
#include "mcp/werkzeuge/AufraeumWerkzeuge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// The defaults give an owner on pc2 that is at work and has neither folder nor branch, so a case
// spells out just the fields its verdict depends on.
Besitzer Chat(std::string sitzung, std::string zustand = "arbeitet", std::optional<std::string> ordner = std::nullopt,
              std::optional<std::string> zweig = std::nullopt) {
    return Besitzer{.Sitzung = std::move(sitzung), .Zustand = std::move(zustand), .Ordner = std::move(ordner),
                    .Zweig = std::move(zweig), .Rechner = "pc2"};
}

TEST(Aufraeumen, ChatlisteUndGedruckteForm) {
    // Five entries go in and two come out: null, the empty sitzungsId and the chat that is a plain
    // string are skipped without an error.
    const auto chats = AufraeumWerkzeuge::Chats(
        R"([null,{"zustand":"Beendet","chat":{"sitzungsId":"abcdefghijk","ordner":"/wt/a","zweig":7},)"
        R"("belegung":{"aufgabe":"UI.3"}},{"chat":{"sitzungsId":""}},{"chat":"x"},{"chat":{"sitzungsId":"s2"},"belegung":null}])");
    ASSERT_EQ(chats.size(), 2u);
    // The numeric zweig is tolerated and prints as empty, the missing rechner prints as "?", and
    // Kurz is the first eight characters of the session.
    EXPECT_EQ(plattform::Gedruckt(chats[0]),
              "Besitzer { Sitzung = abcdefghijk, Zustand = Beendet, Ordner = /wt/a, Zweig = , Aufgabe = UI.3, "
              "Rechner = ?, Kurz = abcdefgh, Aktiv = False }");
    // A missing zustand reads as the empty string and still counts as active, so an owner whose
    // state is not known keeps its branch protected.
    EXPECT_TRUE(chats[1].Aktiv());
    EXPECT_EQ(chats[1].Zustand, "");
    EXPECT_EQ(plattform::Gedruckt(Kandidat{.Zweig = "claude/x"}), "Kandidat { Zweig = claude/x, Worktree =  }");
    // An object in place of the list means no chats, not an error; the fixture test below relies
    // on this with its "{}" answer.
    EXPECT_TRUE(AufraeumWerkzeuge::Chats(R"({"chat":{}})").empty());
    // Unlike the numeric zweig above, these wrong types throw: a number as zustand, a number as
    // sitzungsId, a list as belegung.
    for (const char* kaputt : {R"([{"zustand":1,"chat":{"sitzungsId":"s"}}])", R"([{"chat":{"sitzungsId":5}}])",
                               R"([{"chat":{"sitzungsId":"s"},"belegung":[]}])"})
        EXPECT_THROW(AufraeumWerkzeuge::Chats(kaputt), plattform::UngueltigeDaten) << kaputt;
    EXPECT_THROW(AufraeumWerkzeuge::Chats("[kaputt"), plattform::JsonFehler);
}

TEST(Aufraeumen, Worktreeliste) {
    // The branch line before the first worktree has no folder and is dropped. Carriage returns are
    // not part of a branch name, or a third key would appear. claude/x occurs twice and the later
    // folder, /srv/wt/b, wins.
    const auto karte = AufraeumWerkzeuge::Worktrees(
        "branch refs/heads/vorher\nworktree /srv/repo\nbranch refs/heads/main\n\nworktree /srv/wt/a \r\n"
        "HEAD 1\r\nbranch refs/heads/claude/x\r\n\nworktree /srv/wt/b\nbranch refs/heads/claude/x\n");
    EXPECT_EQ(karte, (std::map<std::string, std::string>{{"main", "/srv/repo"}, {"claude/x", "/srv/wt/b"}}));
    EXPECT_EQ(AufraeumWerkzeuge::Norm("C:\\Wt\\A\\\\"), "c:/wt/a");
}

TEST(Aufraeumen, Urteile) {
    struct Fall {
        Kandidat k;
        std::vector<Besitzer> chats;
        std::optional<std::string> eigene;
        std::string urteil;
    };
    // The session part ABCDEF12 matches abcdef12-99 regardless of case. Folders match after
    // normalising, so c:/wt/a/sub lies inside C:\Wt\A\, while /wt/ab does not lie inside /wt/a: a
    // shared prefix must end at a path separator. With s2 as the own session the verdict is "dein
    // eigener", even though s1 also holds f/x.
    const std::vector<Fall> faelle{
        {{"claude/ABCDEF12/x"}, {Chat("abcdef12-99")}, std::nullopt,
         "NICHT anfassen: claude/ABCDEF12/x – Chat abcdef12 (pc2) ist aktiv: arbeitet"},
        // Three characters are no session part; two segments have none at all.
        {{"claude/abc/x"}, {Chat("abc-99")}, std::nullopt, "darf weg: claude/abc/x – kein Chat im Steuerhof kennt ihn"},
        {{"claude/abcdef12"}, {Chat("abcdef12-99")}, std::nullopt,
         "darf weg: claude/abcdef12 – kein Chat im Steuerhof kennt ihn"},
        {{"f/x", "C:\\Wt\\A\\"}, {Chat("s1", "", "c:/wt/a/sub")}, std::nullopt,
         "NICHT anfassen: f/x (Worktree C:\\Wt\\A\\) – Chat s1 (pc2) ist aktiv: "},
        {{"f/x", "/wt/a"}, {Chat("s1", "arbeitet", "/wt/ab")}, std::nullopt,
         "darf weg: f/x (Worktree /wt/a) – kein Chat im Steuerhof kennt ihn"},
        {{"f/x"}, {Chat("s1", "arbeitet", std::nullopt, "f/x"), Chat("s2", "arbeitet", std::nullopt, "f/x")},
         std::string("s2"), "darf weg: f/x – dein eigener"},
        {{"f/x"}, {Chat("s1234567890", "Beendet", std::nullopt, "f/x")}, std::nullopt,
         "darf weg: f/x – Chat s1234567 ist beendet"},
    };
    for (const auto& f : faelle) EXPECT_EQ(AufraeumWerkzeuge::Urteil(f.k, f.chats, f.eigene), f.urteil) << f.urteil;
    // The task goes at the very end of the verdict and appears when it is set; the first case of
    // the table has none and ends after the state.
    auto mitAufgabe = Chat("abcdef12-99");
    mitAufgabe.Aufgabe = "UI.3";
    EXPECT_TRUE(AufraeumWerkzeuge::Urteil({"claude/abcdef12/x"}, {mitAufgabe}, std::nullopt).ends_with(", Aufgabe UI.3"));
}

class AufraeumenImRepo : public ::testing::Test {
protected:
    AufraeumenImRepo() { testgit::NeuesRepo(repo); }

    // Builds a new tool for each call and runs the first entry of Alle(), with s1 as the own
    // session and the repository as the folder.
    std::string Pruefe(const JsonWert& argumente) {
        const AufraeumWerkzeuge w(kunde,
                                  ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                          .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                                          .Rechner = "pc1",
                                          .Ordner = repo.string()});
        return w.Alle()[0].Lauf(argumente, {});
    }

    attrappen::TempOrdner temp;
    // canonical needs an existing path, so it is applied to the parent, before "repo" is created.
    // It resolves symbolic links, which keeps the path equal to the one git reports where the temp
    // folder is itself a link.
    const fs::path repo = fs::canonical(temp.Pfad()) / "repo";
    // Declared before kunde, whose initialiser reads the address of the running service.
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
};

TEST_F(AufraeumenImRepo, ZwanzigZweigeWerdenGekuerzt) {
    // Two-digit numbers from 10 to 29 make the order by name the same as the order by number, so
    // z10 is reliably first.
    for (int i = 10; i < 30; ++i) testgit::Git(repo, {"branch", "claude/z" + std::to_string(i)});
    dienst.Antworte("GET", "/api/chats", Antwort::Json("{}"));
    const auto antwort = Pruefe(JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    // Fifteen lines are one header, thirteen verdicts and one rest line, and 20 - 13 leaves the 7
    // it names. The header still counts all twenty; the branch the repository started with is not
    // among them.
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "20 Zweige, 0 nicht anfassen (aktive Chats). „darf weg“ heisst: nur löschen, wenn der Inhalt "
                         "in main steckt.");
    EXPECT_EQ(zeilen[1], "darf weg: claude/z10 – kein Chat im Steuerhof kennt ihn");
    EXPECT_EQ(zeilen[14], "… (7 Zeilen mehr; mit ziel einzeln prüfen)");
}

TEST_F(AufraeumenImRepo, ZielUndDienstfehler) {
    testgit::Git(repo, {"branch", "claude/abcd1234/x"});
    dienst.Antworte("GET", "/api/chats", Antwort::Json("[]"));
    const std::string kopf =
        "1 Zweige, 0 nicht anfassen (aktive Chats). „darf weg“ heisst: nur löschen, wenn der Inhalt in main steckt.\n";
    // The refs/heads/ prefix is stripped before judging, so the session part abcd1234 is still the
    // middle of three segments.
    EXPECT_EQ(Pruefe({{"ziel", "refs/heads/claude/abcd1234/x"}}),
              kopf + "darf weg: claude/abcd1234/x – kein Chat im Steuerhof kennt ihn");
    // A target that is no branch here is judged by its name all the same.
    EXPECT_EQ(Pruefe({{"ziel", "gibtsnicht"}}), kopf + "darf weg: gibtsnicht – kein Chat im Steuerhof kennt ihn");
    EXPECT_EQ(dienst.Anfragen("GET", "/api/chats")[0].Abfrage, "projekt=o%2Fr");

    // A 404 on the chat list is reported as a missing right on the project; the 500 below is
    // passed on as a refusal with its status.
    dienst.Antworte("GET", "/api/chats", Antwort::Leer(404));
    EXPECT_EQ(Pruefe(JsonWert::object()), "Kein Recht am Projekt o/r.");
    dienst.Antworte("GET", "/api/chats", Antwort::Leer(500));
    EXPECT_TRUE(Pruefe(JsonWert::object()).starts_with("Der Steuerhof-Dienst hat abgelehnt (500: "));
}

}  // namespace
}  // namespace orvane::mcp
