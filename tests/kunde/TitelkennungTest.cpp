/*
 * Checks the tag that ties a chat title to its session: the first eight characters of the session
 * id in square brackets. The first tests cover the building blocks, from the short id to the
 * tagged title, and the two texts that carry it. The last one covers Pruefe, which picks one of
 * these texts, a new title or nothing from the session's data and from whether the hint was given
 * before.
 */
#include "kunde/Titelkennung.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"

namespace orvane::kunde {
namespace {

TEST(Titelkennung, ShortIdTagAndTitle) {
    EXPECT_EQ(Titelkennung::Kurz("abcdefgh"), "abcdefgh");
    EXPECT_EQ(Titelkennung::Kurz("abcdefghi"), "abcdefgh");
    EXPECT_EQ(Titelkennung::Kurz("abc"), "abc");
    EXPECT_EQ(Titelkennung::Marke("0a1b2c3d-4e5f"), "[0a1b2c3d]");

    // A tag already present is found regardless of case and position, and the title then stays
    // exactly as it is. Otherwise trailing blanks go first, so "Umbau" followed by two spaces and
    // a tab becomes "Umbau [abcdefgh]".
    EXPECT_EQ(Titelkennung::MitKennung("Umbau [ABCDEFGH]", "abcdefgh-1"), "Umbau [ABCDEFGH]");
    EXPECT_EQ(Titelkennung::MitKennung("Umbau  \t", "abcdefgh-1"), "Umbau [abcdefgh]");
    EXPECT_EQ(Titelkennung::MitKennung("[abcdefgh] vorne", "abcdefgh-1"), "[abcdefgh] vorne");
}

TEST(Titelkennung, TextsCarryTheShortId) {
    EXPECT_EQ(Titelkennung::Anweisung("abcdefgh-1"),
              "Steuerhof: Deine Kennung ist abcdefgh. Der Titel dieses Chats muss mit „[abcdefgh]“ enden (Wunsch Ulbo "
              "2026-11-27): aktuellen Titel mit mcp__ccd_session_mgmt__get_session session_id \"self\" holen und mit "
              "mcp__ccd_session_mgmt__set_session_title session_id \"self\" als „<Titel> [abcdefgh]“ setzen; bei "
              "späteren Titeländerungen die Kennung behalten. Unter-Chats verlangen es in ihrem Auftrag.");
    EXPECT_EQ(Titelkennung::Gesetzt("abcdefgh-1"),
              "Steuerhof: Der Titel dieses Chats trägt jetzt die Kennung [abcdefgh] (vom Steuerhof gesetzt). Zeigt die "
              "App ihn ohne Kennung (mcp__ccd_session_mgmt__get_session \"self\"), mit "
              "mcp__ccd_session_mgmt__set_session_title \"self\" nachholen.");
}

TEST(Titelkennung, CheckAtSessionStart) {
    const std::string id = "abcdefgh-1";
    const auto anweisung = Titelkennung::Anweisung(id);
    const auto gesetzt = Titelkennung::Gesetzt(id);
    // Builds a session of the desktop app. The "command line" row leaves Einstieg unset and gets
    // no hint.
    auto app = [](std::optional<std::string> name, std::optional<std::string> quelle) {
        return ClaudeSitzung{.SitzungsId = "abcdefgh-1",
                             .Pid = 1,
                             .Name = std::move(name),
                             .NameQuelle = std::move(quelle),
                             .Einstieg = "claude-desktop"};
    };
    struct Fall {
        const char* Name;
        std::optional<ClaudeSitzung> Sitzung;
        bool SchonGesagt;
        TitelPruefung Erwartet;
    };
    // A hint already given silences the rows without a session file and with a tag set by the
    // hook. An untagged title by the user is still answered, with the finished title in Titel. A
    // derived, empty or missing title brings only the instruction.
    const Fall faelle[] = {
        {"no session file", std::nullopt, false, {.Hinweis = anweisung}},
        {"no session file, told", std::nullopt, true, {}},
        {"command line", ClaudeSitzung{.SitzungsId = id, .Pid = 1, .Name = "x"}, false, {}},
        {"tag set by hook", app("Umbau [ABCDEFGH]", "hook"), false, {.Hinweis = gesetzt}},
        {"tag set by hook, told", app("Umbau [abcdefgh]", "hook"), true, {}},
        {"tag set by user", app("Umbau [abcdefgh]", "user"), false, {}},
        {"title by the user", app("Umbau ", "user"), true, {.Hinweis = anweisung, .Titel = "Umbau [abcdefgh]"}},
        {"title the app derived", app("Umbau", "derived"), false, {.Hinweis = anweisung}},
        {"empty title", app("", "hook"), false, {.Hinweis = anweisung}},
        {"no title", app(std::nullopt, std::nullopt), false, {.Hinweis = anweisung}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(Titelkennung::Pruefe(id, fall.Sitzung, fall.SchonGesagt), fall.Erwartet);
    }
    // Without a session id there is nothing to build a tag from, so this is an error and not an
    // empty result.
    EXPECT_THROW(Titelkennung::Pruefe(std::nullopt, std::nullopt, false), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::kunde
