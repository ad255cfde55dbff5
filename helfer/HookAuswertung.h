#pragma once

// The agents' hook payloads and the replies to them.
//
// Claude Code's hook format is the reference. Gemini CLI and Antigravity hooks and the MCP
// server's own posts use Claude Code's field names under other event names and are mapped onto
// Claude Code's events; Codex reports only the end of a turn, through its notify program, whose
// body is the turn summary. A payload the system does not follow gives no event.
//
// Event kinds and their data:
//   SessionStart -> "start"; UserPromptSubmit -> "eingabe"; PostToolUse -> "werkzeug_nach";
//   Stop -> "zug_ende"; SessionEnd -> "ende" (all without data)
//   Notification -> "frage" {"text": the message, or "Claude wartet auf eine Eingabe"}
//   PreToolUse of AskUserQuestion -> "frage" {"text": the question, or "Frage an Ulbo"}
//   PreToolUse of a shell command in the background or with a time-out above two minutes
//     -> "werkzeug_vor" {"lauf_ms": expected run time, "befehl": what runs}
//   any other PreToolUse -> "werkzeug_vor" without data
// Texts are cut to 500 ("text") and 120 ("befehl") characters. All names compare exactly.
//
// Replies are one compact JSON object: "{}" when there is nothing to say, otherwise
// {"hookSpecificOutput": {"hookEventName": ..., "additionalContext": ..., "sessionTitle": ...}}
// with the last two only when they are not blank. Context reaches Claude Code at SessionStart,
// UserPromptSubmit and PostToolUse, Gemini CLI and Antigravity at SessionStart, BeforeAgent and
// AfterTool, Codex and Copilot never; a title reaches only Claude Code, at SessionStart and
// UserPromptSubmit.

#include <optional>
#include <string>
#include <string_view>

#include "helfer/HookZeichen.h"
#include "plattform/Json.h"

namespace orvane::helfer {

class HookAuswertung {
public:
    static constexpr std::size_t TextHoechstens = 500;
    static constexpr std::size_t BefehlHoechstens = 120;
    // Shell time-outs up to this many milliseconds are ordinary tool uses.
    static constexpr double LangerBefehlAb = 120000;
    static constexpr std::int64_t HintergrundMs = 600000;

    // The payload of agent kind `werkzeug` (from the route) for the event `ereignis`.
    static std::optional<HookZeichen> Werte(std::string_view werkzeug, std::string_view ereignis,
                                            const plattform::JsonWert& payload);
    // Claude Code's own payload.
    static std::optional<HookZeichen> Werte(std::string_view ereignis, const plattform::JsonWert& payload);

    // The member `name` when `knoten` is an object and the member is a JSON string.
    static std::optional<std::string> Text(const plattform::JsonWert* knoten, std::string_view name);
    static std::optional<std::string> Text(const plattform::JsonWert& knoten, std::string_view name) {
        return Text(&knoten, name);
    }

    static std::string Zusatz(std::string_view ereignis, const std::optional<std::string>& kontext,
                              const std::optional<std::string>& titel);
    static std::string AntwortMitTitel(std::string_view ereignis, const std::optional<std::string>& kontext,
                                       const std::optional<std::string>& titel);
    static std::string Antwort(std::string_view werkzeug, std::string_view ereignis,
                               const std::optional<std::string>& kontext);
};

}  // namespace orvane::helfer
