#pragma once

// The coordination tools of a working chat: the situation, taking, finishing and handing over
// tasks, messages and questions, waiting for other work, task conditions and test records, the
// main-branch lock and branch reviews. 25 tools; their names, descriptions and
// argument texts stand in one table in SteuerhofWerkzeuge.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kunde/ClaudeSitzungen.h"
#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/arbeit/Aufgabe.h"
#include "modell/arbeit/Auftragsbild.h"
#include "modell/arbeit/Frage.h"
#include "modell/ModellJson.h"

namespace orvane::mcp {

using Sitzungsfinder = std::function<std::optional<kunde::ClaudeSitzung>(const std::string& sitzung)>;

class SteuerhofWerkzeuge : public Werkzeugklasse {
public:
    using Text_t = std::optional<std::string>;

    static constexpr std::size_t MeldungHoechstens = 500;
    static constexpr std::size_t UebergabeHoechstens = 6000;
    static constexpr int Ueberspringen = 5;
    static constexpr std::string_view OhneSitzung = "Sitzung unbekannt: läuft der Steuerhof-Helfer?";
    static constexpr std::string_view Unerreichbar =
        "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";
    static constexpr std::string_view Bilderordner = ".steuerhof-bilder";

    SteuerhofWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel = {},
                       Sitzungsfinder sitzungSuche = {});

    std::vector<Werkzeug> Alle() const override;

    // ---- Situation and next task ----
    std::string LageAsync(std::stop_token stop) const;
    std::string NaechsteAsync(const Text_t& bereich, std::stop_token stop) const;
    static std::string Uebersprungen(const std::vector<std::string>& liste);

    // ---- Taking a task ----
    std::string UebernehmenAsync(const Text_t& aufgabe, bool trotzdem, std::stop_token stop) const;
    std::string AuftragBilderAsync(const Text_t& aufgabe, std::stop_token stop) const;
    std::string NochDranAsync(const Text_t& chat, std::stop_token stop) const;

    // ---- Finishing ----
    std::string AbschlussAsync(std::string_view art, const Text_t& aufgabe, const Text_t& grund,
                               const Text_t& mitgetragenVon, const Text_t& uebergabe, bool ohneZweig,
                               std::stop_token stop) const;
    std::string RuhestandAsync(const Text_t& grund, std::stop_token stop) const;
    static std::vector<std::string> Weitere(const plattform::JsonWert& antwort);
    // The answer to a claim the service refused with 409, from its body; JsonFehler when the body
    // is neither a JSON object nor null.
    static std::string Belegt(std::string_view kennung, std::string_view inhalt);
    // The answer to a main lock the service refused with 409, from its body; JsonFehler as above.
    static std::string Warten(std::string_view inhalt);

    // ---- Reports and handover ----
    std::string MeldenAsync(const Text_t& text, std::stop_token stop) const;
    std::string UebergabeAsync(const Text_t& aufgabe, const Text_t& text, std::stop_token stop) const;

    // ---- Task lookups ----
    std::string KennungAsync(const std::string& projekt, const std::string& aufgabe, std::stop_token stop) const;
    std::string ZusatzAsync(const std::string& projekt, const std::string& kennung, std::stop_token stop) const;
    std::string AuftragAsync(const std::string& projekt, const std::string& kennung, std::stop_token stop,
                             bool holen) const;
    std::vector<modell::Auftragsbild> BilderAsync(const std::string& projekt, const std::string& kennung,
                                                  std::stop_token stop) const;
    std::pair<std::optional<std::string>, std::map<std::int64_t, std::string>> BilderHolenAsync(
        const std::string& projekt, const std::string& kennung, const std::vector<modell::Auftragsbild>& bilder,
        std::stop_token stop) const;
    std::string UebergabeTextAsync(const std::string& projekt, const std::string& kennung,
                                   std::stop_token stop) const;
    bool AlsFertigVermerkenAsync(const modell::Aufgabe& aufgabe, std::stop_token stop) const;
    // Where the images of an order go: the working root when it is a folder, else this user's
    // own folder below the temporary folder (0700, never through a link).
    std::string Bilderwurzel(std::stop_token stop) const;

    // ---- Messages and questions ----
    std::string NachrichtAsync(const Text_t& an, const Text_t& text, std::stop_token stop) const;
    std::string NachrichtenAsync(std::stop_token stop) const;
    std::string FrageStellenAsync(const Text_t& text, const Text_t& aufgabe, const Text_t& vorschlaege,
                                  std::stop_token stop) const;
    std::string FragenAsync(const Text_t& aufgabe, std::stop_token stop) const;
    static std::string FragenText(std::vector<modell::Frage> fragen);
    std::string FrageAntwortenAsync(const Text_t& nr, const Text_t& text, bool zurueckziehen,
                                    std::stop_token stop) const;

    // ---- Waiting ----
    std::string WartenAufAsync(const Text_t& aufgabe, const Text_t& auf, const Text_t& neu, const Text_t& grund,
                               std::stop_token stop, const Text_t& prozess, const Text_t& entfernen) const;

    // ---- Conditions and test records ----
    std::string BedingungenAsync(const Text_t& aufgabe, const Text_t& fertigWenn, const Text_t& braucht,
                                 std::stop_token stop) const;
    std::string TestsMerkenAsync(const Text_t& ziel, const Text_t& gruen, const Text_t& bestanden,
                                 const Text_t& fehler, std::stop_token stop) const;
    std::string TestsStandAsync(const Text_t& ziel, std::stop_token stop) const;
    std::optional<std::string> GeaendertSeitAsync(const std::string& commit, std::stop_token stop = {}) const;
    static std::int32_t Zahl(const Text_t& text);

    // ---- Main lock and reviews ----
    std::string MainAsync(std::string_view aktion, std::stop_token stop) const;
    std::string ReviewsAsync(const Text_t& aufgabe, std::stop_token stop) const;
    std::string ReviewSchalterAsync(bool aus, const Text_t& aufgabe, const Text_t& bereich,
                                    std::stop_token stop) const;
    std::string ReviewAusloesenAsync(const Text_t& aufgabe, const Text_t& zweig, std::stop_token stop) const;

    // A time as local "dd.MM. HH:mm".
    static std::string ZeitText(const plattform::DatumZeit& zeit);

private:
    // The task list of the project; a failure status raises.
    std::vector<modell::Aufgabe> AufgabenAsync(const std::string& projekt, std::stop_token stop) const;
    // A list of model records; a failure status raises, JSON null is empty.
    template <class T>
    std::vector<T> ListeAsync(const std::string& pfad, std::stop_token stop) const;
    // The list of a project area for the allocation of new identifiers; 401 and 404 give none.
    std::optional<std::vector<modell::Aufgabe>> RechtlicheListeAsync(const std::string& pfad,
                                                                     std::stop_token stop) const;
    plattform::HttpAntwort Poste(std::string_view pfad, const plattform::JsonWert& objekt,
                                 std::stop_token stop) const;
    template <class T>
    plattform::HttpAntwort PosteDatensatz(std::string_view pfad, const T& datensatz, std::stop_token stop) const;

    Sitzungsfinder sitzungSuche_;
};

template <class T>
std::vector<T> SteuerhofWerkzeuge::ListeAsync(const std::string& pfad, std::stop_token stop) const {
    const auto wert = HoleJsonAsync(pfad, std::move(stop));
    if (wert.is_null()) return {};
    return modell::ModellJson::LiesWert<std::vector<T>>(wert);
}

template <class T>
plattform::HttpAntwort SteuerhofWerkzeuge::PosteDatensatz(std::string_view pfad, const T& datensatz,
                                                          std::stop_token stop) const {
    return Poste(pfad, plattform::Json::Lies(modell::ModellJson::Schreibe(datensatz)), std::move(stop));
}

}  // namespace orvane::mcp
