/*
 * Checks how the working folder is read from a chat's history, a file with one JSON object per
 * line. The history is read from its end within a fixed window, and the newest line that gives a
 * usable answer wins, be it for the last folder, the worktree last named or the size of the
 * context. Paths are compared in a normalised form, so that case, slashes and drive notation do
 * not matter. A missing file throws in the reading functions, while Verlauf and LetzterKontext
 * return nothing instead.
 */
#include "mcp/Arbeitsordner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mcp/Arbeitswurzel.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::mcp {
namespace {

namespace fs = std::filesystem;

constexpr const char* Sitzung = "0b6f3c1e-7d2a-4c55-9a7e-2f1d8c3b4a60";

// A line of exactly `laenge` bytes including its line feed.
std::string Fuellzeile(std::size_t laenge) { return std::string(laenge - 1, 'x') + "\n"; }

TEST(Arbeitsordner, LiestNurDasFensterAmEnde) {
    attrappen::TempOrdner ordner;
    // 300,000 bytes: the window starts 37,856 bytes in, inside the first line, which is dropped.
    const std::string erste = "ERSTE" + std::string(40'000 - 6, 'a') + "\n";
    // The sizes add up to 40,000 + 259,994 + 6 = 300,000 bytes. The last line has no line feed, so
    // no empty line follows it.
    const std::string zweite = "z" + std::string(259'992, 'x') + "\n";
    const auto lang = ordner.Schreibe("lang.jsonl", erste + zweite + "letzte");
    ASSERT_EQ(fs::file_size(lang), 300'000u);
    auto zeilen = Arbeitsordner::ZeilenVonHinten(lang);
    ASSERT_EQ(zeilen.size(), 2u);
    // The lines come newest first.
    EXPECT_EQ(zeilen[0], "letzte");
    EXPECT_EQ(zeilen[1], "z" + std::string(259'992, 'x'));

    // Exactly the window: read whole, first line included; the text after the last line feed is
    // a line of its own.
    const auto genau = ordner.Schreibe("genau.jsonl", "ERSTE\r\n" + Fuellzeile(Arbeitsordner::Fenster - 8) + "\n");
    ASSERT_EQ(fs::file_size(genau), Arbeitsordner::Fenster);
    zeilen = Arbeitsordner::ZeilenVonHinten(genau);
    ASSERT_EQ(zeilen.size(), 4u);
    // Index 0 is the empty text after the last line feed, index 1 the empty line between the last
    // two.
    EXPECT_EQ(zeilen[0], "");
    EXPECT_EQ(zeilen[1], "");
    // Only the line feed separates lines; the carriage return stays in the text.
    EXPECT_EQ(zeilen[3], "ERSTE\r");

    EXPECT_THROW(Arbeitsordner::ZeilenVonHinten(ordner / "fehlt.jsonl"), plattform::EinAusgabeFehler);
}

TEST(Arbeitsordner, SiehtNurZeilenImFenster) {
    attrappen::TempOrdner ordner;
    fs::create_directories(ordner / "repo");
    // The folder is named only in the first line, which the window of a 300,000-byte file cuts.
    const std::string cwd = R"({"cwd":")" + (ordner / "repo").string() + R"("})" + "\n";
    const auto kurz = ordner.Schreibe("kurz.jsonl", cwd + Fuellzeile(1000));
    EXPECT_EQ(Arbeitsordner::LetzterOrdner(kurz), (ordner / "repo").string());
    // The filler brings the file to exactly 300,000 bytes, whatever the length of the temp path in
    // the first line.
    const auto lang = ordner.Schreibe("lang.jsonl", cwd + Fuellzeile(300'000 - cwd.size()));
    EXPECT_EQ(Arbeitsordner::LetzterOrdner(lang), std::nullopt);
}

TEST(Arbeitsordner, LetzterOrdnerDerNochBesteht) {
    attrappen::TempOrdner ordner;
    fs::create_directories(ordner / "alt");
    // Read from the end, each line but the first is passed over for its own reason: no cwd, no
    // valid JSON, an empty cwd, and a folder that does not exist. Only then comes alt.
    const auto verlauf = ordner.Schreibe(
        "v.jsonl", R"({"cwd":")" + (ordner / "alt").string() + "\"}\n" + R"({"cwd":")" + (ordner / "weg").string() +
                       "\"}\n" + R"({"cwd":"" , "x":1})" + "\n" + R"(kein json "cwd")" + "\n" +
                       R"({"type":"user","text":"ohne Marke"})" + "\n");
    EXPECT_EQ(Arbeitsordner::LetzterOrdner(verlauf), (ordner / "alt").string());
    EXPECT_THROW(Arbeitsordner::LetzterOrdner(ordner / "fehlt"), plattform::EinAusgabeFehler);
}

// The history is found by its file name in whichever project folder holds it. The file
// keine-guid.jsonl exists, yet it is not returned, because the session id must be a GUID before it
// becomes part of a path.
TEST(Arbeitsordner, FindetDenVerlaufNurZuEinerGuid) {
    attrappen::TempOrdner ordner;
    ordner.Schreibe(std::string("claude/projects/-home-x/") + Sitzung + ".jsonl", "{}");
    ordner.Schreibe("claude/projects/-home-y/keine-guid.jsonl", "{}");
    EXPECT_EQ(Arbeitsordner::Verlauf(std::string(Sitzung), ordner / "claude"),
              ordner / "claude/projects/-home-x" / (std::string(Sitzung) + ".jsonl"));
    EXPECT_EQ(Arbeitsordner::Verlauf(std::string("keine-guid"), ordner / "claude"), std::nullopt);
    EXPECT_EQ(Arbeitsordner::Verlauf(std::nullopt, ordner / "claude"), std::nullopt);
    EXPECT_EQ(Arbeitsordner::Verlauf(std::string(Sitzung), ordner / "leer"), std::nullopt);
}

TEST(Arbeitsordner, WaehltDenZuletztGenanntenWorktree) {
    attrappen::TempOrdner ordner;
    const auto wurzel = (ordner / "Repo").string();
    const auto wt = (ordner / "Repo-wt").string();
    const auto innen = (ordner / "Repo" / "wt" / "innen").string();
    fs::create_directories(wurzel + "/.git");
    ordner.Schreibe("Repo-wt/.git", "gitdir: x");
    ordner.Schreibe("Repo/wt/innen/.git", "gitdir: y");
    // Rewrites the history for each case. Its last line names a folder that is no candidate, so
    // the choice has to go on to the line before it.
    auto wahl = [&](const std::string& zeile) {
        const auto verlauf = ordner.Schreibe("v.jsonl", "{\"type\":\"tool_use\",\"x\":\"" + zeile + "\"}\n" +
                                                            R"({"type":"tool_use","x":"/ganz/woanders"})" + "\n");
        // The root is passed with a trailing slash among the candidates, and the result must still
        // be the plain root.
        return Arbeitsordner::Waehle(wurzel, {wt, wurzel + "/", innen}, verlauf);
    };
    EXPECT_EQ(wahl(wt + "/src/a.cs"), wt);
    // Upper case and doubled backslashes, as JSON writes them, still match; the answer is the
    // candidate in its own spelling.
    EXPECT_EQ(wahl(plattform::Text::Gross(wt) + "\\\\src"), wt);
    EXPECT_EQ(wahl(wurzel + "/src"), wurzel);
    EXPECT_EQ(wahl(innen + "/datei"), innen);  // the longer, nested candidate wins
    EXPECT_EQ(wahl(wurzel + "2/src"), wurzel);  // Repo2 names neither
    // Without a history the root is the answer.
    EXPECT_EQ(Arbeitsordner::Waehle(wurzel, {wt}, std::nullopt), wurzel);

    // A chat rooted in a worktree stays there when the main checkout is named.
    EXPECT_EQ(Arbeitswurzel::Bevorzugt(wt, wurzel), wt);
    EXPECT_EQ(Arbeitswurzel::Bevorzugt(wurzel, wt), wt);
    EXPECT_EQ(Arbeitswurzel::Bevorzugt(wurzel, std::nullopt), wurzel);
}

TEST(Arbeitsordner, FormenUndTreffer) {
    // A drive path has two forms, since the same folder may appear as C:\Dev or as /c/Dev. A path
    // without a drive has just one.
    EXPECT_EQ(Arbeitsordner::Formen("C:\\Dev\\Repo\\"), (std::vector<std::string>{"c:/dev/repo", "/c/dev/repo"}));
    EXPECT_EQ(Arbeitsordner::Formen("/Home/Ä/"), std::vector<std::string>{"/home/ä"});
    struct Fall {
        const char* zeile;
        bool treffer;
    };
    // A hit counts only if the folder name ends there: a slash, quote, semicolon or the end of the
    // line will do, while 2 or a hyphen continue the name. In the fourth case the first hit is
    // rejected and the search must go on to the second.
    for (const Fall fall : {Fall{"x c:/dev/repo", true}, Fall{"c:/dev/repo/src", true}, Fall{"c:/dev/repo\" y", true},
                            Fall{"c:/dev/repo2 c:/dev/repo;", true}, Fall{"c:/dev/repo2", false},
                            Fall{"c:/dev/repo-wt", false}, Fall{"c:/dev/repo'&", true}}) {
        EXPECT_EQ(Arbeitsordner::Enthaelt(fall.zeile, "c:/dev/repo"), fall.treffer) << fall.zeile;
    }
    EXPECT_TRUE(Arbeitsordner::Gleich("/a/B/", "/A/b"));
    EXPECT_FALSE(Arbeitsordner::Gleich("/a/b", "/a/bc"));
}

// With the flag set, a first segment of a single letter is read as a drive. Two letters, a network
// path or a path that already has a drive stay as they are, and without the flag nothing changes.
TEST(Arbeitsordner, WindowsPfade) {
    struct Fall {
        const char* pfad;
        const char* windows;
    };
    for (const Fall fall : {Fall{"/c/Dev/Repo", "C:\\Dev\\Repo"}, Fall{"/d", "D:\\"}, Fall{"/d/", "D:\\"},
                            Fall{"/cd/x", "/cd/x"}, Fall{"//server/share", "//server/share"}, Fall{"c:/x", "c:/x"},
                            Fall{"/", "/"}}) {
        EXPECT_EQ(Arbeitsordner::WindowsPfad(fall.pfad, true), fall.windows) << fall.pfad;
        EXPECT_EQ(Arbeitsordner::WindowsPfad(fall.pfad, false), fall.pfad);
    }
}

TEST(Arbeitsordner, KontextDerLetztenAntwort) {
    attrappen::TempOrdner ordner;
    const auto verlauf = ordner.Schreibe(
        "v.jsonl",
        std::string(R"({"type":"assistant","message":{"usage":{"input_tokens":1200,"cache_read_input_tokens":30000,"cache_creation_input_tokens":500}}})") +
            "\n" + R"({"type":"assistant","message":{"usage":{"input_tokens":0,"cache_read_input_tokens":0}}})" + "\n" +
            R"({"type":"assistant","usage":"kaputt)" + "\n");
    // 1,200 + 30,000 + 500 = 31,700: cached tokens count as context too. The broken last line and
    // the one whose sum is zero are passed over.
    EXPECT_EQ(Arbeitsordner::LetzterKontext(verlauf), 31'700);
    // The same missing file gives nothing here but an exception from Kontext.
    EXPECT_EQ(Arbeitsordner::LetzterKontext(ordner / "fehlt"), std::nullopt);
    EXPECT_THROW(Arbeitsordner::Kontext(ordner / "fehlt"), plattform::EinAusgabeFehler);
}

}  // namespace
}  // namespace orvane::mcp
