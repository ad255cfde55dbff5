#include "kunde/AndereKiEinbindung.h"

#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::kunde {

namespace fs = std::filesystem;
using plattform::JsonWert;

const std::string AndereKiEinbindung::Regelblock =
    "\n"
    "<!-- steuerhof:anfang (von der Steuerhof-Einrichtung, wird bei jeder Fassung erneuert) -->\n"
    "## Steuerhof und Regeln wie bei Claude\r\n"
    "Auf diesem Rechner arbeiten auch Claude-Code-Chats; der Steuerhof koordiniert alle. Du arbeitest nach denselben Regeln wie sie:\r\n"
    "- **Regeln lesen:** Zu Beginn jeder Aufgabe `~/.claude/CLAUDE.md` lesen und befolgen, im Repo die `CLAUDE.md` der Wurzel und des Ordners, in dem du arbeitest. Wo dort „Claude“ steht, bist du gemeint.\r\n"
    "- **Gelernte Vorgaben:** Gibt es zum Repo ein Gedächtnis von Claude (`~/.claude/projects/<Repo-Pfad, darin `:`, `\\` und `/` durch `-` ersetzt>/memory/MEMORY.md`), es lesen; die verlinkten Einträge vom Typ `feedback` gelten wie Anweisungen. Diese Dateien nur lesen, nicht ändern.\r\n"
    "- **Steuerhof (MCP-Server `steuerhof`):** Vor der ersten Änderung `lage`, dann `uebernehmen` (Roadmap-Kennung oder kurzer Titel); bei BELEGT nicht anfangen, sondern `noch_dran` fragen. Zwischenstände mit `melden`, Abschluss mit `fertig` oder `blockiert`. Nachrichten kommen nicht von selbst: nach jedem grösseren Schritt `nachrichten` abrufen und mit `nachricht` antworten. Nach einem Push auf den Hauptzweig allen mit `nachricht` den neuen Stand melden.\r\n"
    "- **Git:** Vor dem Start und vor jedem Merge pullen. Nur eigene Dateien stagen, nie `git add -A`. Auf GitHub nichts anlegen, umbenennen oder löschen ohne Freigabe.\r\n"
    "- **Prüfen vor Behaupten:** Erst Tests laufen lassen und die Ausgabe lesen, dann „fertig“ sagen. Was nicht geprüft ist, so benennen.\r\n"
    "- **Geheimnisse:** Private Schlüssel (`*.pem`, `*.pfx`), `.env`-Dateien, Kennwörter und Tokens nie lesen, ausgeben oder kopieren.\r\n"
    "- **Vorsicht:** Vor schwer umkehrbaren Schritten (löschen, überschreiben, force-push, ausrollen) fragen.\r\n"
    "<!-- steuerhof:ende -->\n";

namespace {

// A block of any version: an optional line feed, the start marker in either style, everything up
// to the first end marker and the rest of its line. The content never runs over another start
// marker, so a start marker whose end line was lost pairs with nothing, instead of swallowing the
// user's lines up to the end of the next block.
const plattform::Regex& Block() {
    static const plattform::Regex muster(
        R"(\n?(?:<!-- |# )steuerhof:anfang[^\n]*\n(?:(?!(?:<!-- |# )steuerhof:anfang)[\s\S])*?(?:<!-- |# )steuerhof:ende[^\n]*\n)");
    return muster;
}

const plattform::Regex& EigenesNotify() {
    static const plattform::Regex muster(R"((?m)^\s*notify\s*=)");
    return muster;
}

// The text without blocks, ending with a line feed, as an edit that adds a block leaves it. The
// line feed can turn an end marker on the last line into a block, so both steps repeat until the
// text stays the same and a second edit finds nothing left to remove.
std::string OhneBloeckeMitZeilenende(std::string_view text) {
    std::string rest(text);
    for (;;) {
        std::string neu = AndereKiEinbindung::BloeckeEntfernen(rest);
        if (!neu.empty() && neu.back() != '\n') neu.push_back('\n');
        if (neu == rest) return rest;
        rest = std::move(neu);
    }
}

bool Da(const fs::path& pfad) {
    std::error_code fehler;
    return fs::exists(pfad, fehler);
}

bool OrdnerDa(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_directory(pfad, fehler);
}

std::string LiesDatei(const fs::path& datei) {
    // A file a killed write cut is put right before it is edited.
    std::string text = plattform::Datei::LiesVorgefunden(datei);
    // A byte-order mark is dropped; the file is written back without one.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// Replaced whole, never truncated and rewritten: a crash or a full disk leaves the agent
// program's file as it was. A link of the user's stays a link, and mode and owner stay.
void SchreibeDatei(const fs::path& datei, std::string_view text) { plattform::Datei::ErsetzeWieVorgefunden(datei, text); }

}  // namespace

fs::path AndereKiEinbindung::FesterOrdner(const fs::path& programmordner) {
    std::string text = programmordner.string();
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    fs::path ordner = fs::absolute(fs::path(text)).lexically_normal();
    // "a/b/." normalises to "a/b/".
    if (!ordner.has_filename() && ordner.has_relative_path()) ordner = ordner.parent_path();
    auto eltern = ordner.parent_path();
    if (eltern != ordner && eltern.filename() == "fassungen" && eltern.has_parent_path() && eltern.parent_path() != eltern)
        return eltern.parent_path();
    return ordner;
}

AndereKiEinbindung::Geschrieben AndereKiEinbindung::Eintragen(const fs::path& heim, const std::string& mcpProgramm,
                                                             int port, std::vector<std::exception_ptr>& fehler) {
    Geschrieben geschrieben;
    // Each file on its own: one that cannot be read or written keeps none of the others from it.
    const auto jede = [&fehler](const std::function<void()>& schritt) {
        try {
            schritt();
        } catch (const std::exception&) {
            fehler.push_back(std::current_exception());
        }
    };
    const auto gemini = heim / ".gemini";
    if (OrdnerDa(gemini)) {
        jede([&] {
            Json(gemini / "settings.json", false,
                 [](JsonWert& wurzel) {
                     ServerEntfernen(wurzel);
                     HooksEntfernen(wurzel);
                 },
                 geschrieben);
        });
        for (const auto& datei : AntigravityDateien(gemini))
            jede([&] {
                Json(datei, true, [&](JsonWert& wurzel) { ServerSetzen(wurzel, mcpProgramm, "gemini"); }, geschrieben);
            });
        jede([&] { Regeln(gemini / "GEMINI.md", true, geschrieben); });
        if (OrdnerDa(gemini / "config")) jede([&] { Regeln(gemini / "config" / "GEMINI.md", true, geschrieben); });
    }
    const auto codex = heim / ".codex";
    if (OrdnerDa(codex)) {
        jede([&] {
            Text(codex / "config.toml",
                 [&](const std::string& text) { return CodexEintragen(text, mcpProgramm, port); }, geschrieben);
        });
        jede([&] { Regeln(codex / "AGENTS.md", true, geschrieben); });
    }
    return geschrieben;
}

AndereKiEinbindung::Geschrieben AndereKiEinbindung::Eintragen(const fs::path& heim, const std::string& mcpProgramm,
                                                             int port) {
    std::vector<std::exception_ptr> fehler;
    auto geschrieben = Eintragen(heim, mcpProgramm, port, fehler);
    if (!fehler.empty()) std::rethrow_exception(fehler.front());
    return geschrieben;
}

AndereKiEinbindung::Geschrieben AndereKiEinbindung::Austragen(const fs::path& heim) {
    Geschrieben geschrieben;
    const auto gemini = heim / ".gemini";
    Json(gemini / "settings.json", false,
         [](JsonWert& wurzel) {
             ServerEntfernen(wurzel);
             HooksEntfernen(wurzel);
         },
         geschrieben);
    for (const auto& datei : {gemini / "config" / "mcp_config.json", gemini / "antigravity" / "mcp_config.json"})
        Json(datei, false, ServerEntfernen, geschrieben);
    Regeln(gemini / "GEMINI.md", false, geschrieben);
    Regeln(gemini / "config" / "GEMINI.md", false, geschrieben);
    const auto codex = heim / ".codex";
    Text(codex / "config.toml", [](const std::string& text) { return BloeckeEntfernen(text); }, geschrieben);
    Regeln(codex / "AGENTS.md", false, geschrieben);
    return geschrieben;
}

void AndereKiEinbindung::Json(const fs::path& datei, bool anlegen, const std::function<void(JsonWert&)>& aenderung,
                              Geschrieben& geschrieben) {
    const bool vorhanden = Da(datei);
    JsonWert wurzel = JsonWert::object();
    if (vorhanden) {
        try {
            wurzel = plattform::Json::LiesNachsichtig(LiesDatei(datei));
        } catch (const plattform::JsonFehler& fehler) {
            // The message names the file, so the operator knows which one to mend.
            throw plattform::JsonFehler(datei.string() + ": " + fehler.what());
        }
        if (!wurzel.is_object())
            throw plattform::JsonFehler("Ungültiges JSON: " + datei.string() + " enthält kein Objekt.");
    } else if (!anlegen) {
        return;
    }
    const JsonWert vorher = wurzel;
    aenderung(wurzel);
    if (vorhanden && wurzel == vorher) return;
    SchreibeDatei(datei, plattform::Json::SchreibeKonfiguration(wurzel) + "\n");
    geschrieben.push_back(datei.string());
}

void AndereKiEinbindung::Text(const fs::path& datei, const std::function<std::string(const std::string&)>& aenderung,
                              Geschrieben& geschrieben) {
    if (!Da(datei)) return;
    auto text = LiesDatei(datei);
    auto neu = aenderung(text);
    if (neu == text) return;
    SchreibeDatei(datei, neu);
    geschrieben.push_back(datei.string());
}

void AndereKiEinbindung::Regeln(const fs::path& datei, bool hinzufuegen, Geschrieben& geschrieben) {
    const bool vorhanden = Da(datei);
    if (!hinzufuegen && !vorhanden) return;
    const std::string text = vorhanden ? LiesDatei(datei) : std::string();
    std::string rest = hinzufuegen ? OhneBloeckeMitZeilenende(text) : BloeckeEntfernen(text);
    if (hinzufuegen) {
        rest += Regelblock;
        if (rest == text) return;
        SchreibeDatei(datei, rest);
        geschrieben.push_back(datei.string());
        return;
    }
    if (rest == text) return;
    if (!rest.empty()) {
        SchreibeDatei(datei, rest);
    } else {
        std::error_code fehler;
        if (!fs::remove(datei, fehler) && fehler)
            throw plattform::EinAusgabeFehler("Die Datei " + datei.string() + " ist nicht löschbar.");
    }
    geschrieben.push_back(datei.string());
}

void AndereKiEinbindung::ServerSetzen(JsonWert& wurzel, const std::string& mcpProgramm, std::string_view art) {
    auto& server = wurzel["mcpServers"];
    if (!server.is_object()) server = JsonWert::object();
    JsonWert eintrag = JsonWert::object();
    eintrag["command"] = mcpProgramm;
    eintrag["args"] = JsonWert::array({"--art", std::string(art)});
    server[std::string(Servername)] = std::move(eintrag);
}

void AndereKiEinbindung::ServerEntfernen(JsonWert& wurzel) {
    auto server = wurzel.find("mcpServers");
    if (server != wurzel.end() && server->is_object()) server->erase(std::string(Servername));
}

void AndereKiEinbindung::HooksEntfernen(JsonWert& wurzel) {
    auto hooks = wurzel.find("hooks");
    if (hooks == wurzel.end() || !hooks->is_object()) return;
    auto alt = [](const JsonWert& gruppe) {
        if (!gruppe.is_object()) return false;
        auto innen = gruppe.find("hooks");
        if (innen == gruppe.end() || !innen->is_array()) return false;
        for (const auto& hook : *innen) {
            if (!hook.is_object()) continue;
            auto befehl = hook.find("command");
            if (befehl != hook.end() && befehl->is_string() &&
                befehl->get_ref<const std::string&>().find(GeminiHook) != std::string::npos)
                return true;
        }
        return false;
    };
    std::vector<std::string> leer;
    for (auto it = hooks->begin(); it != hooks->end(); ++it) {
        if (!it->is_array()) continue;
        JsonWert behalten = JsonWert::array();
        for (const auto& gruppe : *it)
            if (!alt(gruppe)) behalten.push_back(gruppe);
        *it = std::move(behalten);
        if (it->empty()) leer.push_back(it.key());
    }
    for (const auto& name : leer) hooks->erase(name);
    if (hooks->empty()) wurzel.erase("hooks");
}

std::string AndereKiEinbindung::TomlText(std::string_view text) {
    bool einfach = true;
    for (unsigned char c : text) einfach = einfach && c != '\'' && (c >= 0x20 || c == '\t') && c != 0x7F;
    if (einfach) return "'" + std::string(text) + "'";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string aus = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            aus.push_back('\\');
            aus.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            aus += "\\u00";
            aus.push_back(Hex[c >> 4]);
            aus.push_back(Hex[c & 15]);
        } else {
            aus.push_back(static_cast<char>(c));
        }
    }
    return aus + "\"";
}

std::string AndereKiEinbindung::CodexEintragen(const std::string& text, const std::string& mcpProgramm, int port) {
    std::string rest = OhneBloeckeMitZeilenende(text);
    std::string vorne;
    if (!EigenesNotify().Passt(rest))
        vorne = "# " + std::string(Anfang) + " (Steuerhof)\n" +
                R"(notify = ["curl", "-s", "-m", "1", "--noproxy", "127.0.0.1", "-H", "Content-Type: application/json", "http://127.0.0.1:)" +
                std::to_string(port) + R"(/hook/codex/notify", "--data-binary"])" + "\n# " + std::string(Ende) + "\n";
    std::string hinten;
    if (rest.find(CodexTabelle) == std::string::npos)
        hinten = "\n# " + std::string(Anfang) + " (Steuerhof)\n" + std::string(CodexTabelle) + "\ncommand = " +
                 TomlText(mcpProgramm) + "\n" + R"(args = ["--art", "codex"])" + "\n# " + std::string(Ende) + "\n";
    return vorne + rest + hinten;
}

std::string AndereKiEinbindung::BloeckeEntfernen(std::string_view text) {
    // Text read as UTF-8: invalid bytes stand for U+FFFD, as they would after decoding, so the
    // pattern sees the same text on every run.
    std::string rest = plattform::Text::IstGueltigesUtf8(text) ? std::string(text) : plattform::Text::Bereinigt(text);
    // Until nothing is left: removing a block can bring a start marker whose end line was lost
    // next to a later end marker, and a second edit must not find a block the first one left.
    for (;;) {
        std::string ohne = Block().Ersetze(rest, "");
        if (ohne == rest) return rest;
        rest = std::move(ohne);
    }
}

std::vector<fs::path> AndereKiEinbindung::AntigravityDateien(const fs::path& gemini) {
    const std::vector<fs::path> kandidaten{gemini / "config" / "mcp_config.json", gemini / "antigravity" / "mcp_config.json"};
    std::vector<fs::path> da;
    for (const auto& kandidat : kandidaten)
        if (Da(kandidat)) da.push_back(kandidat);
    if (da.empty() && OrdnerDa(gemini / "antigravity")) da.push_back(kandidaten.front());
    return da;
}

}  // namespace orvane::kunde
