/*
 * Feeds tool hook payloads, as JSON text, through HookAuswertung and compares what comes out with
 * fixed expectations. One test parses each payload, has it turned into an event and checks that
 * event field by field, or checks that none was produced. The others cover the lookup of a text
 * member in a JSON node and the JSON replies handed back to a tool. The tests share no state and
 * use neither files nor a service, so they can run in any order.
 */
#include "helfer/HookAuswertung.h"

#include <gtest/gtest.h>

#include <string>

#include "plattform/Json.h"

namespace orvane::helfer {
namespace {

using plattform::Json;
using plattform::JsonWert;

// The event a payload must yield. An absent cwd leaves Ordner empty and still gives an event,
// whereas an absent session gives none.
struct Erwartet {
    // Taken from session_id, or from thread-id for the notify event of codex. Missing, blank,
    // empty or non-text values mean that no event comes out at all.
    std::string Sitzung;
    std::string Ordner;
    // Several event names share one kind: Stop, notify and AfterAgent all give zug_ende, while
    // PostToolUse, AfterTool and mcp give werkzeug_nach. PreToolUse gives werkzeug_vor, except for
    // AskUserQuestion, which gives frage.
    std::string Art;
    // Compared as text, so the order of members counts: lauf_ms stands before befehl. A {} in the
    // table is an empty optional and demands a null Daten, not an empty JSON object.
    std::optional<std::string> Daten;  // as compact JSON
    std::string ChatArt;
};

// One row of the table: the tool, its event name and the raw payload go in, Ergebnis must come
// out. Tool and event are matched with their letter case, so "Codex" and "stop" yield nothing.
struct Fall {
    const char* Name;
    const char* Werkzeug;
    const char* Ereignis;
    std::string Payload;
    // Empty when the payload must be dropped, which differs from an event that merely carries no
    // Daten.
    std::optional<Erwartet> Ergebnis;
};

// Daten of a shell call appears only when a long run is to be expected. A timeout of 120000 gives
// none, 120001 gives lauf_ms 120001, and 150000.9 is cut to 150000. A run_in_background that is
// truly boolean gives 600000 even beside a timeout of 1000. The label is the description, else the
// command, else the tool's name. Tools such as Read get no Daten, however large their timeout.
TEST(HookAuswertung, PayloadsBecomeEventsOrNothing) {
    // Longer than the 500 characters kept of a notification's message, so the row fails if the cut
    // is missing or moved.
    const std::string lang(700, 'x');
    // Ten characters over the 120 that befehl keeps of a command.
    const std::string langerBefehl(130, 'b');
    // The question text is searched in order: the first entry of questions, then the question
    // member of the input, then a fixed text. An entry without a usable question, such as "x" or
    // {}, falls through to the next source instead of dropping the event.
    const std::vector<Fall> faelle = {
        {"Stop", "claude", "Stop", R"({"session_id":"s1","cwd":"/w"})", Erwartet{"s1", "/w", "zug_ende", {}, "claude"}},
        {"Stop without session", "claude", "Stop", R"({"cwd":"/w"})", std::nullopt},
        {"blank session", "claude", "Stop", R"({"session_id":"  "})", std::nullopt},
        {"session of another kind", "claude", "Stop", R"({"session_id":5})", std::nullopt},
        {"start without folder", "claude", "SessionStart", R"({"session_id":"s1"})",
         Erwartet{"s1", "", "start", {}, "claude"}},
        {"prompt", "claude", "UserPromptSubmit", R"({"session_id":"s1","cwd":"/w"})",
         Erwartet{"s1", "/w", "eingabe", {}, "claude"}},
        {"end", "claude", "SessionEnd", R"({"session_id":"s1"})", Erwartet{"s1", "", "ende", {}, "claude"}},
        {"after tool", "claude", "PostToolUse", R"({"session_id":"s1","tool_name":"Bash"})",
         Erwartet{"s1", "", "werkzeug_nach", {}, "claude"}},
        {"notification", "claude", "Notification", R"({"session_id":"s1","message":")" + lang + R"("})",
         Erwartet{"s1", "", "frage", R"({"text":")" + lang.substr(0, 500) + R"("})", "claude"}},
        {"notification without message", "claude", "Notification", R"({"session_id":"s1"})",
         Erwartet{"s1", "", "frage", R"({"text":"Claude wartet auf eine Eingabe"})", "claude"}},
        {"Bash at the limit", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"command":"make","timeout":120000}})",
         Erwartet{"s1", "", "werkzeug_vor", {}, "claude"}},
        {"Bash above the limit", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"command":"make","timeout":120001}})",
         Erwartet{"s1", "", "werkzeug_vor", R"({"lauf_ms":120001,"befehl":"make"})", "claude"}},
        {"fraction truncated, description first", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"command":"make","description":"Bauen",)"
         R"("timeout":150000.9}})",
         Erwartet{"s1", "", "werkzeug_vor", R"({"lauf_ms":150000,"befehl":"Bauen"})", "claude"}},
        {"PowerShell in the background", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"PowerShell","tool_input":{"command":")" + langerBefehl +
             R"(","run_in_background":true,"timeout":1000}})",
         Erwartet{"s1", "", "werkzeug_vor", R"({"lauf_ms":600000,"befehl":")" + langerBefehl.substr(0, 120) + R"("})",
                  "claude"}},
        {"background as text is no background", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"command":"x","run_in_background":"true"}})",
         Erwartet{"s1", "", "werkzeug_vor", {}, "claude"}},
        {"time-out as text counts 0", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"command":"x","timeout":"999999"}})",
         Erwartet{"s1", "", "werkzeug_vor", {}, "claude"}},
        {"no description or command: the tool", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Bash","tool_input":{"run_in_background":true}})",
         Erwartet{"s1", "", "werkzeug_vor", R"({"lauf_ms":600000,"befehl":"Bash"})", "claude"}},
        {"other tool", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"Read","tool_input":{"timeout":999999}})",
         Erwartet{"s1", "", "werkzeug_vor", {}, "claude"}},
        {"question in the list", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"AskUserQuestion","tool_input":{"questions":[{"question":"Wohin?"}],)"
         R"("question":"nicht diese"}})",
         Erwartet{"s1", "", "frage", R"({"text":"Wohin?"})", "claude"}},
        {"question of the input", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"AskUserQuestion","tool_input":{"questions":["x"],"question":"Wie?"}})",
         Erwartet{"s1", "", "frage", R"({"text":"Wie?"})", "claude"}},
        {"no question anywhere", "claude", "PreToolUse",
         R"({"session_id":"s1","tool_name":"AskUserQuestion","tool_input":{"questions":[{}]}})",
         Erwartet{"s1", "", "frage", R"({"text":"Frage an Ulbo"})", "claude"}},
        {"no input at all", "claude", "PreToolUse", R"({"session_id":"s1","tool_name":"AskUserQuestion"})",
         Erwartet{"s1", "", "frage", R"({"text":"Frage an Ulbo"})", "claude"}},
        {"letter case of the event", "claude", "stop", R"({"session_id":"s1"})", std::nullopt},
        {"unknown event", "claude", "Irgendwas", R"({"session_id":"s1"})", std::nullopt},
        {"codex notify", "codex", "notify", R"({"type":"agent-turn-complete","thread-id":"t1","cwd":"/w"})",
         Erwartet{"t1", "/w", "zug_ende", {}, "codex"}},
        {"codex notify of another type", "codex", "notify", R"({"type":"other","thread-id":"t1"})", std::nullopt},
        {"codex notify without thread", "codex", "notify", R"({"type":"agent-turn-complete","thread-id":""})",
         std::nullopt},
        {"gemini before agent", "gemini", "BeforeAgent", R"({"session_id":"g1","cwd":"/w"})",
         Erwartet{"g1", "/w", "eingabe", {}, "gemini"}},
        {"gemini after agent", "gemini", "AfterAgent", R"({"session_id":"g1"})",
         Erwartet{"g1", "", "zug_ende", {}, "gemini"}},
        {"gemini before tool", "gemini", "BeforeTool",
         R"({"session_id":"g1","tool_name":"Bash","tool_input":{"run_in_background":true,"command":"c"}})",
         Erwartet{"g1", "", "werkzeug_vor", R"({"lauf_ms":600000,"befehl":"c"})", "gemini"}},
        {"copilot after tool", "copilot", "AfterTool", R"({"session_id":"p1"})",
         Erwartet{"p1", "", "werkzeug_nach", {}, "copilot"}},
        {"MCP server post", "codex", "mcp", R"({"session_id":"c1","cwd":"/w"})",
         Erwartet{"c1", "/w", "werkzeug_nach", {}, "codex"}},
        {"Claude names for other kinds", "gemini", "SessionStart", R"({"session_id":"g1"})",
         Erwartet{"g1", "", "start", {}, "gemini"}},
        {"unknown kind", "cursor", "Stop", R"({"session_id":"s1"})", std::nullopt},
        {"kind in other case", "Codex", "Stop", R"({"session_id":"s1"})", std::nullopt},
    };
    for (const auto& fall : faelle) {
        // Adds the row's name to every failure message of this pass, as the checks below are the
        // same lines for all rows.
        SCOPED_TRACE(fall.Name);
        const auto zeichen = HookAuswertung::Werte(fall.Werkzeug, fall.Ereignis, Json::Lies(fall.Payload));
        // Must be an ASSERT: the lines below dereference both optionals. A mismatch therefore ends
        // the whole test, and later rows are not checked.
        ASSERT_EQ(zeichen.has_value(), fall.Ergebnis.has_value());
        if (!zeichen) continue;
        EXPECT_EQ(zeichen->Sitzung, fall.Ergebnis->Sitzung);
        EXPECT_EQ(zeichen->Ordner, fall.Ergebnis->Ordner);
        EXPECT_EQ(zeichen->Art, fall.Ergebnis->Art);
        EXPECT_EQ(zeichen->ChatArt, fall.Ergebnis->ChatArt);
        // Guards the dereference of the expected Daten below in the same way.
        ASSERT_EQ(zeichen->Daten != nullptr, fall.Ergebnis->Daten.has_value());
        if (zeichen->Daten) {
            EXPECT_EQ(Json::Schreibe(*zeichen->Daten), *fall.Ergebnis->Daten);
        }
    }
}

// Only a text value counts: null, a number and a missing member all give an empty optional, so a
// caller cannot tell them apart. A null node or an array gives the same result instead of an
// error.
TEST(HookAuswertung, TextMember) {
    const auto knoten = Json::Lies(R"({"a":"x","b":null,"c":3,"d":{"e":"y"}})");
    EXPECT_EQ(HookAuswertung::Text(knoten, "a"), "x");
    EXPECT_EQ(HookAuswertung::Text(knoten, "b"), std::nullopt);
    EXPECT_EQ(HookAuswertung::Text(knoten, "c"), std::nullopt);
    EXPECT_EQ(HookAuswertung::Text(knoten, "fehlt"), std::nullopt);
    EXPECT_EQ(HookAuswertung::Text(nullptr, "a"), std::nullopt);
    EXPECT_EQ(HookAuswertung::Text(Json::Lies(R"(["a"])"), "a"), std::nullopt);
}

// Blank parts are left out of a reply, and with no part left it is a bare {}. AntwortMitTitel
// passes the title on for UserPromptSubmit but drops it for PostToolUse, where the context stays.
// Antwort depends on the pair of tool and event: gemini gets the context for BeforeAgent and
// AfterTool, but {} for UserPromptSubmit.
TEST(HookAuswertung, Replies) {
    // Hides the outer Fall within this test. Antwort holds the finished reply, so all calls have
    // run by the time the first comparison is made.
    struct Fall {
        std::string Antwort;
        std::string Erwartet;
    };
    // Expected by two rows: Zusatz with a blank title and Antwort for claude must produce the very
    // same text.
    const std::string mit = R"({"hookSpecificOutput":{"hookEventName":"SessionStart","additionalContext":"K"}})";
    const std::vector<Fall> faelle = {
        {HookAuswertung::Zusatz("X", std::nullopt, std::nullopt), "{}"},
        {HookAuswertung::Zusatz("X", " \n", ""), "{}"},
        {HookAuswertung::Zusatz("SessionStart", "K", " "), mit},
        {HookAuswertung::Zusatz("X", std::nullopt, "T"), R"({"hookSpecificOutput":{"hookEventName":"X","sessionTitle":"T"}})"},
        {HookAuswertung::Zusatz("X", "K", "T"),
         R"({"hookSpecificOutput":{"hookEventName":"X","additionalContext":"K","sessionTitle":"T"}})"},
        {HookAuswertung::AntwortMitTitel("UserPromptSubmit", std::nullopt, "T"),
         R"({"hookSpecificOutput":{"hookEventName":"UserPromptSubmit","sessionTitle":"T"}})"},
        {HookAuswertung::AntwortMitTitel("PostToolUse", "K", "T"),
         R"({"hookSpecificOutput":{"hookEventName":"PostToolUse","additionalContext":"K"}})"},
        {HookAuswertung::AntwortMitTitel("Stop", "K", "T"), "{}"},
        {HookAuswertung::Antwort("claude", "SessionStart", "K"), mit},
        {HookAuswertung::Antwort("claude", "PreToolUse", "K"), "{}"},
        {HookAuswertung::Antwort("gemini", "BeforeAgent", "K"),
         R"({"hookSpecificOutput":{"hookEventName":"BeforeAgent","additionalContext":"K"}})"},
        {HookAuswertung::Antwort("gemini", "AfterTool", "K"),
         R"({"hookSpecificOutput":{"hookEventName":"AfterTool","additionalContext":"K"}})"},
        {HookAuswertung::Antwort("gemini", "UserPromptSubmit", "K"), "{}"},
        {HookAuswertung::Antwort("codex", "SessionStart", "K"), "{}"},
        {HookAuswertung::Antwort("copilot", "SessionStart", "K"), "{}"},
    };
    // The rows have no names, so a failure prints the index, counted from 0: 7 is the Stop row.
    // EXPECT lets the remaining rows run after a failure.
    for (std::size_t i = 0; i < faelle.size(); ++i) EXPECT_EQ(faelle[i].Antwort, faelle[i].Erwartet) << i;
    // Non-ASCII text is escaped, as every JSON the system writes.
    EXPECT_EQ(HookAuswertung::Zusatz("X", "ä", std::nullopt),
              R"({"hookSpecificOutput":{"hookEventName":"X","additionalContext":"\u00E4"}})");
}

}  // namespace
}  // namespace orvane::helfer
