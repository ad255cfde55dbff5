#pragma once

// The common frame of the MCP tool classes.
//
// A tool class is built once at start with what its tools need (the service client or none, the
// chat location, the root finder, a few values of its own) and yields its tools from `Alle`.
// Every handler runs inside an error wrapper that turns the expected trouble into German text:
// a refusal with a status becomes "Der Steuerhof-Dienst hat abgelehnt (…).", an unreachable
// service, a time-out or a missing service client "Steuerhof nicht erreichbar – …". Everything
// else passes on to the protocol core, which answers "Fehler: " and the message.
//
// Classes differ in a few points, and each picks its variant here: which schema arguments are
// booleans, how long answers are shortened (`Gekuerzt` with its marker line, `Abgeschnitten`
// without), and which further failure kinds answer with their own message (`SicherAuch`).

#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kunde/DienstKundeMcp.h"
#include "mcp/protokoll/Werkzeug.h"
#include "mcp/werkzeuge/ChatOrt.h"
#include "plattform/Json.h"

namespace orvane::mcp {

// One argument of a tool's schema.
struct Argument {
    std::string Name{};
    std::optional<std::string> Beschreibung{};
    bool Pflicht = false;
};

class Werkzeugklasse {
public:
    using Handler = std::function<std::string()>;

    static constexpr std::size_t Zeilengrenze = 15;
    static constexpr std::string_view TafelSchluss = " Zeilen mehr auf der Tafel)";

    virtual ~Werkzeugklasse() = default;
    Werkzeugklasse(const Werkzeugklasse&) = delete;
    Werkzeugklasse& operator=(const Werkzeugklasse&) = delete;

    virtual std::vector<Werkzeug> Alle() const = 0;

    // {"type":"object","properties":{…},"required":[…]}; an argument named in `wahrheitswerte` is
    // a boolean, every other a string. A later argument of the same name replaces the earlier.
    static plattform::JsonWert Schema(const std::vector<Argument>& argumente,
                                      std::initializer_list<std::string_view> wahrheitswerte = {});
    // The argument when it is a JSON string; none for anything else. Not trimmed.
    static std::optional<std::string> Text(const plattform::JsonWert& argumente, std::string_view name);
    // A JSON value holding an ISO 8601 time with offset as local "dd.MM. HH:mm"; "?" otherwise.
    static std::string Zeit(const plattform::JsonWert* wert);

    // A service's answer text as the tools show it: trimmed, without leading and trailing double
    // quotes.
    static std::string Antworttext(std::string_view text);
    // An integer as agents write it: blanks around it and a sign allowed; none when it does not
    // read or lies outside [kleinste, groesste].
    static std::optional<std::int64_t> GanzzahlIn(std::string_view text, std::int64_t kleinste, std::int64_t groesste);

    // The tools of a class's table (entries with Name, Beschreibung, Argumente and a Lauf on the
    // class), each run on `klasse`.
    template <class Klasse, class Eintrag>
    static std::vector<Werkzeug> AusTabelle(const Klasse& klasse, std::vector<Eintrag> tabelle,
                                            std::initializer_list<std::string_view> wahrheitswerte = {}) {
        std::vector<Werkzeug> alle;
        for (auto& eintrag : tabelle) {
            auto lauf = std::move(eintrag.Lauf);
            alle.push_back({.Name = eintrag.Name,
                            .Beschreibung = std::move(eintrag.Beschreibung),
                            .Schema = Schema(eintrag.Argumente, wahrheitswerte),
                            .Lauf = [&klasse, lauf](const plattform::JsonWert& a, std::stop_token s) {
                                return lauf(klasse, a, s);
                            }});
        }
        return alle;
    }

    // The wrapper with the coordination tools' shortening (15 lines, marker on the board).
    static std::string Sicher(const Handler& handler);
    // The wrapper without shortening.
    static std::string SicherVoll(const Handler& handler);
    // The wrapper that also answers the given failure kinds (and their subtypes) with their own
    // message; not shortened.
    template <class... Weitere>
    static std::string SicherAuch(const Handler& handler);

    // More than `grenze` lines: the first `grenze` - 1, then "… (<left out> <schluss>".
    static std::string Gekuerzt(const std::string& text, std::size_t grenze = Zeilengrenze,
                                std::string_view schluss = TafelSchluss);
    // More than `grenze` lines: the first `grenze`, no marker.
    static std::string Abgeschnitten(const std::string& text, std::size_t grenze = Zeilengrenze);

protected:
    // `kunde` is null without settings; `ort` and `wurzel` are absent for classes without them.
    Werkzeugklasse(std::shared_ptr<kunde::DienstKundeMcp> kunde, std::optional<ChatOrt> ort = std::nullopt,
                   Wurzelquelle wurzel = {});

    // The service client; SteuerhofFehltException when there is none.
    kunde::DienstKundeMcp& Kunde() const;
    const ChatOrt& Ort() const;
    // The project (never none: UngueltigeOperation "Kein Projekt: …") and the session.
    std::pair<std::string, std::optional<std::string>> OrtAsync(std::stop_token stop) const;
    // The project; none raises UngueltigeOperation "Kein Projekt: …", which says whether the chat
    // folder has no origin or an origin whose address names no project.
    std::string ProjektDesOrtsAsync(std::stop_token stop) const;
    // The root finder's folder, else the chat folder.
    std::string WurzelAsync(std::stop_token stop) const;

    // A GET through the service's call client whose JSON answer is read; a failure status raises
    // HttpFehler with the status, so that the wrapper answers with the refusal text.
    plattform::JsonWert HoleJsonAsync(std::string_view pfad, std::stop_token stop) const;

    // This user's own folder below the shared temporary folder (`plattform::Privattemp`): created
    // 0700, and used only when it is a real folder (no link) that belongs to this user and nobody
    // else can enter.
    static std::filesystem::path EigenerTempordner();

    // The three expected kinds, answered with `Dienstfehler::FuerAusnahme`.
    static std::string Fange(const Handler& handler);

private:
    template <class Erste, class... Rest>
    static std::string FangeAuch(const Handler& handler) {
        try {
            if constexpr (sizeof...(Rest) == 0) {
                return Fange(handler);
            } else {
                return FangeAuch<Rest...>(handler);
            }
        } catch (const Erste& fehler) {
            return fehler.what();
        }
    }

    std::shared_ptr<kunde::DienstKundeMcp> kunde_;
    std::optional<ChatOrt> ort_;
    Wurzelquelle wurzel_;
};

template <class... Weitere>
std::string Werkzeugklasse::SicherAuch(const Handler& handler) {
    if constexpr (sizeof...(Weitere) == 0) {
        return Fange(handler);
    } else {
        return FangeAuch<Weitere...>(handler);
    }
}

}  // namespace orvane::mcp
