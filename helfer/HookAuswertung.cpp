/*
 * Turns hook events of Claude Code and other agent programs into HookZeichen and builds the JSON
 * answers to them. The Werte that takes a tool name maps foreign event names onto Claude Code's
 * and calls the other Werte, which picks the Art and leaves tool calls to WerkzeugVor. Antwort and
 * AntwortMitTitel decide which events may carry context, and Zusatz writes it.
 */
#include "helfer/HookAuswertung.h"

#include <limits>
#include <memory>
#include <utility>

#include "modell/ressourcen/ChatArten.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::JsonWert;

namespace {

// Yields null for a null node, a non-object or an absent name, so lookups chain without checks
// between them. The pointer leads into the payload and is valid only while that lives unchanged.
const JsonWert* Mitglied(const JsonWert* knoten, std::string_view name) {
    if (!knoten || !knoten->is_object()) return nullptr;
    auto it = knoten->find(name);
    return it == knoten->end() ? nullptr : &*it;
}

const JsonWert* Objekt(const JsonWert* knoten, std::string_view name) {
    const auto* wert = Mitglied(knoten, name);
    return wert && wert->is_object() ? wert : nullptr;
}

std::shared_ptr<const JsonWert> TextDaten(std::string_view text) {
    JsonWert daten = JsonWert::object();
    daten["text"] = std::string(plattform::Text::Anfang(text, HookAuswertung::TextHoechstens));
    return std::make_shared<const JsonWert>(std::move(daten));
}

// The double truncated toward zero, saturated at the ends of the 64-bit range.
std::int64_t Ganzzahl(double wert) {
    // Casting a double outside the 64-bit range is undefined, hence the bounds first. 2^63 is
    // exact as a double while the largest int64 is not, so >= is needed; -2^63 itself still fits.
    // A timeout of 1e19 becomes 9223372036854775807.
    constexpr double Grenze = 9223372036854775808.0;  // 2^63
    if (wert >= Grenze) return std::numeric_limits<std::int64_t>::max();
    if (wert < -Grenze) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(wert);
}

void WerkzeugVor(HookZeichen& zeichen, const JsonWert& payload) {
    zeichen.Art = "werkzeug_vor";
    const auto werkzeug = HookAuswertung::Text(payload, "tool_name");
    const auto* eingabe = Objekt(&payload, "tool_input");
    if (werkzeug == "AskUserQuestion") {
        std::optional<std::string> frage;
        const auto* fragen = Mitglied(eingabe, "questions");
        // Only the first question is used. The single "question" field is read just when the list
        // is absent, empty or starts with a non-object.
        if (fragen && fragen->is_array() && !fragen->empty() && fragen->front().is_object())
            frage = HookAuswertung::Text(fragen->front(), "question");
        else
            frage = HookAuswertung::Text(eingabe, "question");
        zeichen.Art = "frage";
        zeichen.Daten = TextDaten(frage.value_or("Frage an Ulbo"));
        return;
    }
    if ((werkzeug == "Bash" || werkzeug == "PowerShell") && eingabe) {
        const auto* hintergrund = Mitglied(eingabe, "run_in_background");
        const bool imHintergrund = hintergrund && hintergrund->is_boolean() && hintergrund->get<bool>();
        const auto* zeitlimit = Mitglied(eingabe, "timeout");
        const double grenze = zeitlimit && zeitlimit->is_number() ? zeitlimit->get<double>() : 0.0;
        // Short foreground commands stay a plain werkzeug_vor without Daten. A missing or
        // non-numeric timeout counts as 0, and one equal to LangerBefehlAb is still short.
        if (!imHintergrund && !(grenze > HookAuswertung::LangerBefehlAb)) return;
        auto befehl = HookAuswertung::Text(eingabe, "description");
        if (!befehl) befehl = HookAuswertung::Text(eingabe, "command");
        if (!befehl) befehl = werkzeug;
        JsonWert daten = JsonWert::object();
        daten["lauf_ms"] = imHintergrund ? HookAuswertung::HintergrundMs : Ganzzahl(grenze);
        daten["befehl"] = std::string(plattform::Text::Anfang(*befehl, HookAuswertung::BefehlHoechstens));
        zeichen.Daten = std::make_shared<const JsonWert>(std::move(daten));
    }
}

// The event names of Gemini CLI, Antigravity and the MCP server in Claude Code's terms.
std::string_view AlsClaude(std::string_view ereignis) {
    if (ereignis == "BeforeAgent") return "UserPromptSubmit";
    if (ereignis == "AfterAgent") return "Stop";
    if (ereignis == "BeforeTool") return "PreToolUse";
    // A report from the MCP server counts as a finished tool call and so becomes werkzeug_nach.
    // Unlisted names pass unchanged, and Werte rejects those it does not know.
    if (ereignis == "AfterTool" || ereignis == "mcp") return "PostToolUse";
    return ereignis;
}

bool Blank(const std::optional<std::string>& text) { return plattform::Text::IstNullOderLeer(text); }

}  // namespace

std::optional<std::string> HookAuswertung::Text(const JsonWert* knoten, std::string_view name) {
    const auto* wert = Mitglied(knoten, name);
    if (!wert || !wert->is_string()) return std::nullopt;
    return wert->get<std::string>();
}

std::optional<HookZeichen> HookAuswertung::Werte(std::string_view ereignis, const JsonWert& payload) {
    auto sitzung = Text(payload, "session_id");
    // An event without a session_id gives no sign at all, while a missing cwd merely leaves Ordner
    // empty.
    if (Blank(sitzung)) return std::nullopt;
    HookZeichen zeichen{.Sitzung = std::move(*sitzung), .Ordner = Text(payload, "cwd").value_or(""), .ChatArt = "claude"};
    if (ereignis == "SessionStart") {
        zeichen.Art = "start";
    } else if (ereignis == "UserPromptSubmit") {
        zeichen.Art = "eingabe";
    } else if (ereignis == "Notification") {
        zeichen.Art = "frage";
        zeichen.Daten = TextDaten(Text(payload, "message").value_or("Claude wartet auf eine Eingabe"));
    } else if (ereignis == "PreToolUse") {
        WerkzeugVor(zeichen, payload);
    } else if (ereignis == "PostToolUse") {
        zeichen.Art = "werkzeug_nach";
    } else if (ereignis == "Stop") {
        zeichen.Art = "zug_ende";
    } else if (ereignis == "SessionEnd") {
        zeichen.Art = "ende";
    } else {
        return std::nullopt;
    }
    return zeichen;
}

std::optional<HookZeichen> HookAuswertung::Werte(std::string_view werkzeug, std::string_view ereignis,
                                                 const JsonWert& payload) {
    if (werkzeug == "claude") return Werte(ereignis, payload);
    if (!modell::ChatArten::IstAndere(std::string(werkzeug))) return std::nullopt;
    if (ereignis == "notify") {
        // An absent type also differs from the string, so such a notification is dropped. This
        // event names its session in thread-id, which is why it cannot take the shared path below.
        if (Text(payload, "type") != "agent-turn-complete") return std::nullopt;
        auto sitzung = Text(payload, "thread-id");
        if (Blank(sitzung)) return std::nullopt;
        return HookZeichen{.Sitzung = std::move(*sitzung),
                           .Ordner = Text(payload, "cwd").value_or(""),
                           .Art = "zug_ende",
                           .ChatArt = std::string(werkzeug)};
    }
    auto zeichen = Werte(AlsClaude(ereignis), payload);
    // The shared path stamps "claude" on its result, so the real tool name must replace it
    // afterwards.
    if (zeichen) zeichen->ChatArt = std::string(werkzeug);
    return zeichen;
}

std::string HookAuswertung::Zusatz(std::string_view ereignis, const std::optional<std::string>& kontext,
                                   const std::optional<std::string>& titel) {
    // A context without a title gives a hookSpecificOutput holding hookEventName and
    // additionalContext but no sessionTitle; with both blank, even the event name is left out.
    if (Blank(kontext) && Blank(titel)) return "{}";
    JsonWert ausgabe = JsonWert::object();
    ausgabe["hookEventName"] = std::string(ereignis);
    if (!Blank(kontext)) ausgabe["additionalContext"] = *kontext;
    if (!Blank(titel)) ausgabe["sessionTitle"] = *titel;
    JsonWert antwort = JsonWert::object();
    antwort["hookSpecificOutput"] = std::move(ausgabe);
    return plattform::Json::Schreibe(antwort);
}

std::string HookAuswertung::AntwortMitTitel(std::string_view ereignis, const std::optional<std::string>& kontext,
                                            const std::optional<std::string>& titel) {
    // A title goes out only for these two events; PostToolUse drops it but keeps the context, and
    // other events get "{}" even when a context was given.
    if (ereignis == "SessionStart" || ereignis == "UserPromptSubmit") return Zusatz(ereignis, kontext, titel);
    if (ereignis == "PostToolUse") return Zusatz(ereignis, kontext, std::nullopt);
    return "{}";
}

std::string HookAuswertung::Antwort(std::string_view werkzeug, std::string_view ereignis,
                                    const std::optional<std::string>& kontext) {
    if (werkzeug == "claude") return AntwortMitTitel(ereignis, kontext, std::nullopt);
    // Gemini's own event names are tested and passed on untranslated, because Zusatz echoes the
    // name as hookEventName. BeforeTool, for example, gets "{}".
    if (werkzeug == "gemini" && (ereignis == "SessionStart" || ereignis == "BeforeAgent" || ereignis == "AfterTool"))
        return Zusatz(ereignis, kontext, std::nullopt);
    return "{}";
}

}  // namespace orvane::helfer
