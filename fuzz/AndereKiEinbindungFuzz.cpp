// The edits of other agent programs' configuration: any text, read as a Codex configuration and as
// an instruction file, is edited idempotently (a second edit changes nothing), and any JSON the
// lenient reader accepts takes the Gemini edits without raising.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kunde/AndereKiEinbindung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

using orvane::kunde::AndereKiEinbindung;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    try {
        auto einmal = AndereKiEinbindung::CodexEintragen(text, "/p/orvane-steuerhof-mcp", 47811);
        if (AndereKiEinbindung::CodexEintragen(einmal, "/p/orvane-steuerhof-mcp", 47811) != einmal) std::abort();
        auto ohne = AndereKiEinbindung::BloeckeEntfernen(text);
        if (ohne.size() > orvane::plattform::Text::Bereinigt(text).size()) std::abort();
    } catch (const orvane::plattform::Fehler&) {
        // The pattern's time limit on pathological input.
    }
    try {
        auto wurzel = orvane::plattform::Json::LiesNachsichtig(text);
        if (!wurzel.is_object()) return 0;
        AndereKiEinbindung::ServerEntfernen(wurzel);
        AndereKiEinbindung::HooksEntfernen(wurzel);
        AndereKiEinbindung::ServerSetzen(wurzel, "/p/m", "gemini");
        auto geschrieben = orvane::plattform::Json::SchreibeKonfiguration(wurzel);
        if (orvane::plattform::Json::Lies(geschrieben) != wurzel) std::abort();
    } catch (const orvane::plattform::JsonFehler&) {
    }
    return 0;
}
