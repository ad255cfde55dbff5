// Hook payloads as agents post them: reading never raises for any JSON object, the data of an
// event keeps to its cuts, and every reply is one JSON object.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "helfer/HookAuswertung.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

using orvane::helfer::HookAuswertung;

// Parses the input once as JSON and replays that payload through every pairing of four agent kinds
// and nine event names, 36 in all. Each pairing goes through Werte and, where that gives a result,
// through AntwortMitTitel; a broken rule ends in abort, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    orvane::plattform::JsonWert payload;
    try {
        payload = orvane::plattform::Json::Lies(text);
    } catch (const orvane::plattform::JsonFehler&) {
        return 0;
    }
    // Arrays, numbers and other values that are not objects stop here, so Werte is only ever
    // called with an object.
    if (!payload.is_object()) return 0;
    static constexpr std::string_view Arten[] = {"claude", "codex", "gemini", "copilot"};
    static constexpr std::string_view Ereignisse[] = {"SessionStart", "UserPromptSubmit", "Notification",
                                                      "PreToolUse",   "PostToolUse",      "Stop",
                                                      "SessionEnd",   "notify",           "BeforeTool"};
    for (auto art : Arten) {
        for (auto ereignis : Ereignisse) {
            auto zeichen = HookAuswertung::Werte(art, ereignis, payload);
            // No result is a valid answer for a pairing. It also skips the reply check below, so
            // replies are tested only for pairings that give one.
            if (!zeichen) continue;
            if (orvane::plattform::Text::IstLeer(zeichen->Sitzung) || zeichen->ChatArt != art) std::abort();
            if (zeichen->Daten) {
                const auto& d = *zeichen->Daten;
                if (d.contains("text") &&
                    orvane::plattform::Text::Laenge(d["text"].get<std::string>()) > HookAuswertung::TextHoechstens)
                    std::abort();
                if (d.contains("befehl") && orvane::plattform::Text::Laenge(d["befehl"].get<std::string>()) >
                                                HookAuswertung::BefehlHoechstens)
                    std::abort();
            }
            auto kontext = HookAuswertung::Text(payload, "cwd");
            // Both the context and the title come from the payload, so quotes and control
            // characters of the input can reach the reply. Lies raises JsonFehler on malformed
            // text and nothing here catches it, so a broken reply fails the run just as a
            // non-object does.
            auto antwort = HookAuswertung::AntwortMitTitel(ereignis, kontext, HookAuswertung::Text(payload, "name"));
            if (!orvane::plattform::Json::Lies(antwort).is_object()) std::abort();
        }
    }
    return 0;
}
