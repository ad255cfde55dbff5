#pragma once

// The agent command-line programs the system knows: finding one on the computer, preparing it,
// building its command line for a question or a work order, and reading what it printed.
//
// All agent names are compared exactly. The output readers work on text from outside programs:
// they never fail on malformed output but fall back (the trimmed output as answer, no usage), and
// only `AgyFehler` (and with it `Auswerten` for "agy") raises, when the agent reports a failure.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ki/KiNutzung.h"
#include "ki/KiProgramm.h"
#include "ki/KiSuchsystem.h"
#include "plattform/Json.h"

namespace orvane::ki {

// How to start an agent: `Programm` with `Vorweg` in front of the agent's own arguments (the
// script when the program runs through node).
struct KiAufruf {
    bool Gefunden = false;
    std::optional<std::string> Programm{};
    std::vector<std::string> Vorweg{};
};

struct KiAntwort {
    std::string Antwort{};
    // A short line for the log: the label, tokens, duration, refused actions.
    std::string Angaben{};
};

struct KiTokens {
    bool Gefunden = false;
    std::int64_t Anzahl = 0;
};

class KiAbo {
public:
    // agy, claude, codex, gemini, copilot, in this order.
    static const std::vector<KiProgramm>& Programme();
    static std::optional<KiProgramm> Finde(std::string_view name);

    // The folders of PATH, then fixed folders below local application data and the profile; the
    // first holding the program wins. Otherwise, for an npm package, node with the package's
    // script. Never raises for a missing program.
    static KiAufruf Aufruf(const KiProgramm& programm, const KiSuchsystem& system = KiSuchsystem::Aktuell(),
                           const KiUmgebung& umgebung = KiSuchsystem::ProzessUmgebung);
    // The full path of the start script an installed npm package declares for `name` ("bin" in
    // its package.json); none when there is none or the file is unreadable or malformed.
    static std::optional<std::string> NpmSkript(const std::filesystem::path& paketordner, std::string_view name);

    static std::filesystem::path AgyAgentenOrdner();
    // The Antigravity agent answers questions through a question agent of ours, written to its
    // agents folder before the run; nothing for other agents and for work orders.
    static void Vorbereiten(std::string_view name, bool arbeit,
                            const std::optional<std::filesystem::path>& agentenOrdner = std::nullopt);
    static const std::string& FrageAgent();

    // The agent's own arguments. `aufwand` is a level by its German name, `letzteNachricht` the
    // file into which Codex writes its last message (required for Codex).
    static std::vector<std::string> Argumente(std::string_view name, std::string_view text, bool arbeit,
                                              const std::optional<std::string>& modell = std::nullopt,
                                              const std::optional<std::string>& letzteNachricht = std::nullopt,
                                              const std::optional<std::string>& aufwand = std::nullopt);
    // Whether a model identifier already ends in "-" and an effort code.
    static bool MitStufe(const std::optional<std::string>& modell);

    // Whether the agent prints its result as one JSON object, and the member holding its answer.
    static bool MitJson(std::string_view name);
    static std::string_view Antwortfeld(std::string_view name);

    // The answer and a line of details from the agent's standard output. `bezeichnung` names the
    // agent in the details and in error messages.
    static KiAntwort Auswerten(std::string_view name, std::string_view ausgabe, std::string_view bezeichnung);
    // What `Auswerten` reads from the result line alone (the last line beginning with "{",
    // trimmed); none where the trimmed output itself stands as the answer.
    static std::optional<KiAntwort> AusErgebniszeile(std::string_view name, std::optional<std::string_view> zeile,
                                                     std::string_view bezeichnung);
    // The same from the result line's document (none: no line, or no JSON object).
    static std::optional<KiAntwort> AusDokument(std::string_view name, const std::optional<plattform::JsonWert>& dokument,
                                                std::string_view bezeichnung);
    static std::optional<KiNutzung> Nutzung(std::string_view name, std::string_view ausgabe);
    static std::optional<KiNutzung> NutzungAus(std::string_view name, const std::optional<plattform::JsonWert>& dokument);
    static KiTokens Tokens(std::string_view name, std::string_view ausgabe);
    static KiTokens TokensAus(std::string_view name, const std::optional<plattform::JsonWert>& dokument);
    // One token per four characters, rounded up.
    static KiNutzung Schaetzung(const std::optional<std::string>& eingabe, const std::optional<std::string>& ausgabe);
    // The same from the lengths in UTF-16 units.
    static KiNutzung SchaetzungNachLaenge(std::size_t eingabe, std::size_t ausgabe);
    // Raises UngueltigeOperation when an Antigravity result reports a failure.
    static void AgyFehler(const std::optional<plattform::JsonWert>& dokument, std::string_view bezeichnung);
};

}  // namespace orvane::ki
