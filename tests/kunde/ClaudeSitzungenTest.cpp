/*
 * Feeds small JSON files to the reader of Claude session records and checks which of them count.
 * Lies turns one file into a session or nothing, Finde picks among the files of a folder by
 * session id, and Standardordner supplies the folder when Finde gets none. Unusable content and
 * missing paths end in nullopt instead of an exception. The last test changes an environment
 * variable of the whole process and puts it back at its end.
 */
#include "kunde/ClaudeSitzungen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;
using namespace std::chrono_literals;

TEST(ClaudeSitzungen, ReadsOnlyFilesWithAProcessAndASessionId) {
    TempOrdner temp;
    struct Fall {
        const char* Inhalt;
        std::optional<ClaudeSitzung> Erwartet;
    };
    // A whole-number pid and a non-empty sessionId are required: the text "42", 4.5 and
    // 3000000000, which exceeds the signed 32-bit maximum of 2147483647, yield nothing. The root
    // must be an object, so the array fails though its element would be valid.
    const Fall faelle[] = {
        {R"({"pid":42,"sessionId":"abc","status":"busy","name":"Titel","nameSource":"hook",)"
         R"("entrypoint":"claude-desktop","weiteres":[1]})",
         ClaudeSitzung{.SitzungsId = "abc",
                       .Pid = 42,
                       .Status = "busy",
                       .Name = "Titel",
                       .NameQuelle = "hook",
                       .Einstieg = "claude-desktop"}},
        // Optional members of another kind count as absent.
        {R"({"pid":7,"sessionId":"s","name":5,"entrypoint":null})", ClaudeSitzung{.SitzungsId = "s", .Pid = 7}},
        {R"({"pid":"42","sessionId":"abc"})", std::nullopt},
        {R"({"pid":42,"sessionId":""})", std::nullopt},
        {R"({"pid":42})", std::nullopt},
        {R"({"pid":4.5,"sessionId":"abc"})", std::nullopt},
        {R"({"pid":3000000000,"sessionId":"abc"})", std::nullopt},
        {R"([{"pid":42,"sessionId":"abc"}])", std::nullopt},
        {R"({"pid":42,"sessionId":"ab)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Inhalt);
        EXPECT_EQ(ClaudeSitzungen::Lies(temp.Schreibe("s.json", fall.Inhalt)), fall.Erwartet);
    }
    EXPECT_EQ(ClaudeSitzungen::Lies(temp / "fehlt.json"), std::nullopt);
    EXPECT_TRUE(ClaudeSitzungen::Lies(temp.Schreibe("d.json", R"({"pid":1,"sessionId":"x","entrypoint":"claude-desktop"})"))
                    ->InDerApp());
}

TEST(ClaudeSitzungen, FindsTheNewestFileOfASessionIgnoringLetterCase) {
    TempOrdner temp;
    const auto alt = temp.Schreibe("a.json", R"({"pid":1,"sessionId":"abcdef-12"})");
    const auto neu = temp.Schreibe("b.json", R"({"pid":2,"sessionId":"abcdef-12"})");
    temp.Schreibe("c.json", R"({"pid":3,"sessionId":"anders"})");
    // This file is newer than a.json and b.json once their times are set back, so pid 4 would win
    // the first search if its extension were accepted.
    temp.Schreibe("d.txt", R"({"pid":4,"sessionId":"abcdef-12"})");
    temp.Schreibe("kaputt.json", "{");
    // A valid record one folder down stays unfound, since the search does not descend.
    temp.Schreibe("unter/e.json", R"({"pid":5,"sessionId":"unten"})");
    const auto jetzt = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(alt, jetzt - 10s);
    std::filesystem::last_write_time(neu, jetzt - 5s);

    EXPECT_EQ(ClaudeSitzungen::Finde("ABCDEF-12", temp.Pfad())->Pid, 2);
    // Now a.json is the newer one and the answer changes from 2 to 1: the time decides, not the
    // file name.
    std::filesystem::last_write_time(alt, jetzt);
    EXPECT_EQ(ClaudeSitzungen::Finde("abcdef-12", temp.Pfad())->Pid, 1);
    EXPECT_EQ(ClaudeSitzungen::Finde("unten", temp.Pfad()), std::nullopt);
    EXPECT_EQ(ClaudeSitzungen::Finde("fehlt", temp.Pfad()), std::nullopt);
    EXPECT_EQ(ClaudeSitzungen::Finde(" ", temp.Pfad()), std::nullopt);
    EXPECT_EQ(ClaudeSitzungen::Finde(std::nullopt, temp.Pfad()), std::nullopt);
    EXPECT_EQ(ClaudeSitzungen::Finde("abcdef-12", temp / "fehlt"), std::nullopt);
}

TEST(ClaudeSitzungen, StandardFolderFollowsTheConfigVariableUnlessItIsEmpty) {
    TempOrdner temp;
    plattform::Ordner::Umlenkung profil({.Profil = temp / "heim"});
    const char* alt = std::getenv("CLAUDE_CONFIG_DIR");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> gemerkt = alt ? std::optional<std::string>(alt) : std::nullopt;

    ::setenv("CLAUDE_CONFIG_DIR", "", 1);
    EXPECT_EQ(ClaudeSitzungen::Standardordner(), temp / "heim" / ".claude" / "sessions");
    ::setenv("CLAUDE_CONFIG_DIR", (temp / "konfig").c_str(), 1);
    EXPECT_EQ(ClaudeSitzungen::Standardordner(), temp / "konfig" / "sessions");
    ::unsetenv("CLAUDE_CONFIG_DIR");
    EXPECT_EQ(ClaudeSitzungen::Standardordner(), temp / "heim" / ".claude" / "sessions");

    // Without a folder the standard one is searched.
    temp.Schreibe("heim/.claude/sessions/1.json", R"({"pid":9,"sessionId":"da"})");
    EXPECT_EQ(ClaudeSitzungen::Finde("da")->Pid, 9);

    // A variable that was unset at the start needs nothing here, since the unsetenv above left it
    // so.
    if (gemerkt) ::setenv("CLAUDE_CONFIG_DIR", gemerkt->c_str(), 1);
}

}  // namespace
}  // namespace orvane::kunde
