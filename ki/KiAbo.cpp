/*
 * Finds the command-line agents that take a question or a work order, and builds their calls.
 * Aufruf turns a table entry into a program path, or into Node plus a package script. Argumente
 * builds the option list for the same program name, and Vorbereiten writes the agent file that
 * agy's question arguments refer to, so it has to run before such a question. Apart from constant
 * statics no state is kept between calls.
 */
#include "ki/KiAbo.h"

#include <algorithm>
#include <exception>

#include "ki/KiModelle.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::ki {

namespace fs = std::filesystem;
using plattform::ArgumentFehler;
using plattform::Text;
using plattform::UngueltigeOperation;

namespace {

// Thirteen lines, each ended by CR LF.
constexpr std::string_view kFrageAgent =
    "---\r\n"
    "name: orvane-frage\r\n"
    "description: Beantwortet eine Frage aus dem Text des Auftrags, ohne Befehle und ohne Unteragenten "
    "(Orvane, für Fragen ohne Fenster).\r\n"
    "mainAgent: true\r\n"
    "subagent: false\r\n"
    "hidden: true\r\n"
    "inheritMcp: false\r\n"
    "excludeDefaultComponents: true\r\n"
    "tools: [view_file]\r\n"
    "---\r\n"
    "# System Prompt\r\n"
    "Du beantwortest die Frage im Auftrag direkt aus dem mitgegebenen Text. Du führst keine Befehle aus und "
    "startest keine Unteragenten.\r\n"
    "Eine Datei liest du nur, wenn der Auftrag ihren Pfad nennt (etwa ein Bild). Halte dich an das verlangte "
    "Antwortformat.\r\n";

// The folders after PATH, below local application data and the profile.
std::vector<fs::path> festeOrdner() {
    const fs::path lokal = plattform::Ordner::LokaleDaten();
    const fs::path profil = plattform::Ordner::Profil();
    return {lokal / "agy" / "bin",         profil / ".local" / "bin",     profil / ".gemini" / "bin",
            lokal / "Programs" / "Ollama", profil / ".kimi-code" / "bin", profil / ".lmstudio" / "bin"};
}

// PATH entries come first, so a program found there wins over one in a fixed folder. Without an
// environment function or a PATH value only the fixed folders remain. Duplicates stay in the list;
// Aufruf skips them in its first pass.
std::vector<fs::path> suchordner(const KiSuchsystem& system, const KiUmgebung& umgebung) {
    std::vector<fs::path> ordner;
    if (auto path = umgebung ? umgebung("PATH") : std::nullopt) {
        for (std::string_view eintrag : Text::Teile(*path, system.ListenTrenner)) {
            // A relative entry would let the working folder (a repository under work) decide which
            // program runs.
            if (!eintrag.empty() && fs::path(eintrag).is_absolute()) ordner.emplace_back(eintrag);
        }
    }
    for (auto& fest : festeOrdner()) ordner.push_back(std::move(fest));
    return ordner;
}

// Only the first character counts: "-p" is refused, while "a-b" and an empty text pass.
void verlangeKeinOptionszeichen(const std::string& wert, const std::string& meldung) {
    if (wert.starts_with('-')) throw ArgumentFehler(meldung);
}

}  // namespace

const std::vector<KiProgramm>& KiAbo::Programme() {
    // The names must match the branches in Argumente, which raises for a name it doesn't know. An
    // entry without an npm package, such as claude, can only be found as a program in the search
    // folders.
    static const std::vector<KiProgramm> programme{
        {"agy", "Antigravity (Gemini)", std::nullopt, true},
        {"claude", "Claude Code", std::nullopt, true},
        {"codex", "Codex", "@openai/codex", true},
        {"gemini", "Gemini CLI", "@google/gemini-cli", true},
        {"copilot", "GitHub Copilot CLI", "@github/copilot", false},
    };
    return programme;
}

// The match is exact, including case: "Codex" finds nothing.
std::optional<KiProgramm> KiAbo::Finde(std::string_view name) {
    for (const auto& programm : Programme())
        if (programm.Name == name) return programm;
    return std::nullopt;
}

// Two passes: first the program file itself in the search folders, then the npm package's script
// run through Node. A direct hit wins even if it lies in the last folder. For codex with the
// ending ".exe", the first pass tries codex.exe in each folder, the second looks below NpmOrdner
// for @openai/codex.
KiAufruf KiAbo::Aufruf(const KiProgramm& programm, const KiSuchsystem& system, const KiUmgebung& umgebung) {
    const auto ordner = suchordner(system, umgebung);

    std::vector<std::string> gesehen;
    for (const auto& kandidat : ordner) {
        const std::string text = kandidat.string();
        // The system's own comparison decides which spellings mean the same folder, so a repeated
        // one is probed once.
        if (std::any_of(gesehen.begin(), gesehen.end(),
                        [&](const std::string& g) { return system.GleicherOrdner(g, text); }))
            continue;
        gesehen.push_back(text);
        const fs::path datei = kandidat / (programm.Name + system.Endung);
        if (system.IstProgramm(datei)) return {.Gefunden = true, .Programm = datei.string()};
    }

    if (programm.NpmPaket && system.NpmOrdner) {
        fs::path paket = system.NpmOrdner(umgebung);
        // Appending part by part keeps the platform's separators: "@openai/codex" becomes the
        // folder @openai with codex inside.
        for (std::string_view teil : Text::Teile(*programm.NpmPaket, '/')) paket /= teil;
        const auto skript = NpmSkript(paket, programm.Name);
        std::error_code fehler;
        // NpmSkript only works out the path from package.json; whether the script is there is
        // tested here.
        if (skript && fs::is_regular_file(*skript, fehler)) {
            for (const auto& kandidat : ordner) {
                const fs::path node = kandidat / system.Node;
                if (system.IstProgramm(node))
                    return {.Gefunden = true, .Programm = node.string(), .Vorweg = {*skript}};
            }
        }
    }
    return {};
}

// Reads the "bin" entry, which npm allows as one path or as an object from command name to path.
// For the name "codex" and {"codex": "bin/x.js"} the result is bin/x.js below the package folder,
// absolute and normalised. A missing file, a missing or empty entry or one of another type gives
// no result, and Aufruf then treats the package as not usable.
std::optional<std::string> KiAbo::NpmSkript(const fs::path& paketordner, std::string_view name) {
    try {
        const fs::path datei = paketordner / "package.json";
        std::error_code fehler;
        if (!fs::is_regular_file(datei, fehler)) return std::nullopt;
        const auto dokument = plattform::Json::Lies(plattform::Datei::LiesText(datei));
        if (!dokument.is_object()) return std::nullopt;
        const auto bin = dokument.find("bin");
        if (bin == dokument.end()) return std::nullopt;
        // Points into dokument, so it is valid only as long as that lives.
        const plattform::JsonWert* skript = nullptr;
        if (bin->is_string()) {
            skript = &*bin;
        } else if (bin->is_object()) {
            const auto eintrag = bin->find(std::string(name));
            if (eintrag != bin->end() && eintrag->is_string()) skript = &*eintrag;
        }
        if (skript == nullptr || skript->get_ref<const std::string&>().empty()) return std::nullopt;
        return fs::absolute(paketordner / skript->get_ref<const std::string&>()).lexically_normal().string();
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

fs::path KiAbo::AgyAgentenOrdner() { return plattform::Ordner::Profil() / ".gemini" / "agents"; }

const std::string& KiAbo::FrageAgent() {
    static const std::string inhalt(kFrageAgent);
    return inhalt;
}

// Only a question to agy needs preparation, because Argumente then passes --agent orvane-frage. A
// file with the expected text is left alone, so repeated calls write nothing; one that differs is
// replaced, hand edits included.
void KiAbo::Vorbereiten(std::string_view name, bool arbeit, const std::optional<fs::path>& agentenOrdner) {
    if (name != "agy" || arbeit) return;
    const fs::path datei = agentenOrdner.value_or(AgyAgentenOrdner()) / "orvane-frage.md";
    std::error_code fehler;
    if (fs::is_regular_file(datei, fehler)) {
        try {
            if (plattform::Datei::LiesText(datei) == FrageAgent()) return;
        } catch (const plattform::Fehler&) {
            // Unreadable: written anew below, which reports the failure.
        }
    }
    // May only be called while an exception is being handled, as in the catch blocks below:
    // throw_with_nested attaches that exception as the cause beneath the readable message.
    auto scheitern = [&](const std::string& ursache) {
        std::throw_with_nested(plattform::EinAusgabeFehler(
            "Antigravity: der Frage-Agent liess sich nicht nach " + datei.string() + " schreiben (" + ursache + ")."));
    };
    try {
        plattform::Datei::Ersetze(datei, FrageAgent());
    } catch (const plattform::Fehler& f) {
        scheitern(f.Meldung());
    } catch (const fs::filesystem_error& f) {
        scheitern(f.what());
    }
}

// Checks text, effort and model first, then builds the list for one agent. For claude, the
// question "Hi", model "m" and no effort it gives: -p Hi --output-format json --model m
// --permission-mode plan. For gemini and copilot the effort has no influence on the list, yet an
// unknown one is still refused.
std::vector<std::string> KiAbo::Argumente(std::string_view name, std::string_view text, bool arbeit,
                                          const std::optional<std::string>& modell,
                                          const std::optional<std::string>& letzteNachricht,
                                          const std::optional<std::string>& aufwand) {
    const std::string auftrag(text);
    // The text follows -p or, for codex, stands bare at the end, where a leading dash could be
    // read as an option.
    verlangeKeinOptionszeichen(auftrag, "Der Auftrag darf nicht mit '-' beginnen.");
    std::optional<std::string> code;
    if (aufwand) {
        code = KiModelle::CodeVon(*aufwand);
        if (!code)
            throw ArgumentFehler("Aufwand " + *aufwand + " gibt es nicht (niedrig, mittel, hoch, sehr-hoch, maximal).");
    }
    // The model follows its option as a value, but the agents' parsers would still take one that
    // looks like an option for an option of its own.
    if (modell) verlangeKeinOptionszeichen(*modell, "Das Modell darf nicht mit '-' beginnen.");

    std::vector<std::string> stufe, konfiguration;
    if (code) {
        // Both forms of the effort are prepared, and the branches below pick the one their agent
        // takes. For agy the option is dropped if the model name already ends in a level, so the
        // two can't contradict each other.
        if (name != "agy" || !MitStufe(modell)) stufe = {"--effort", *code};
        konfiguration = {"-c", "model_reasoning_effort=" + *code};
    }
    auto modellTeil = [&](const char* option) {
        return modell ? std::vector<std::string>{option, *modell} : std::vector<std::string>{};
    };

    std::vector<std::string> argumente;
    auto fuege = [&](std::initializer_list<std::vector<std::string>> teile) {
        for (const auto& teil : teile) argumente.insert(argumente.end(), teil.begin(), teil.end());
    };

    if (name == "agy") {
        fuege({{"-p", auftrag, "--output-format", "json", "--print-timeout", "30m"}, modellTeil("--model"), stufe});
        fuege({arbeit ? std::vector<std::string>{"--mode", "accept-edits"}
                      : std::vector<std::string>{"--agent", "orvane-frage", "--mode", "plan"}});
    } else if (name == "claude") {
        fuege({{"-p", auftrag, "--output-format", "json"}, modellTeil("--model"), stufe,
               {"--permission-mode", arbeit ? "acceptEdits" : "plan"}});
    } else if (name == "codex") {
        // Without the file the next argument would become the option's value.
        if (!letzteNachricht || letzteNachricht->empty())
            throw ArgumentFehler("Codex braucht eine Datei für seine letzte Nachricht (letzteNachricht).");
        fuege({{"exec", "--skip-git-repo-check", "--output-last-message", *letzteNachricht}, modellTeil("-m"),
               konfiguration, {"--sandbox", arbeit ? "workspace-write" : "read-only", auftrag}});
    } else if (name == "gemini") {
        fuege({{"-p", auftrag, "-o", "json"}, modellTeil("-m"), {"--approval-mode", arbeit ? "auto_edit" : "plan"}});
    } else if (name == "copilot") {
        if (arbeit) throw UngueltigeOperation("Copilot nimmt nur Fragen an (art frage).");
        fuege({{"-p", auftrag}, modellTeil("--model")});
    } else {
        throw UngueltigeOperation("KI " + std::string(name) + " ist kein Programm.");
    }
    return argumente;
}

// The dash belongs to the match: if "high" is among the codes, "x-high" counts and "xhigh"
// doesn't. No model gives false, so agy then still receives the effort option.
bool KiAbo::MitStufe(const std::optional<std::string>& modell) {
    if (!modell) return false;
    return std::any_of(KiModelle::Codes().begin(), KiModelle::Codes().end(),
                       [&](const std::string& code) { return Text::EndetOhneFall(*modell, "-" + code); });
}

}  // namespace orvane::ki
