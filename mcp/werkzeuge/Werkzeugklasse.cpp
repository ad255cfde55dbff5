/*
 * Gives MCP tool handlers their surroundings: it reads their arguments, runs them, shapes their
 * answers and resolves the chat's project, session and folder. Handlers started through the
 * wrappers pass through Fange, which turns three kinds of failure into text and lets the others
 * travel on. Inside a handler, Kunde and Ort raise when their part was not given at construction,
 * so the methods built on them need no null checks. The constructor fills the shared members, and
 * the methods here only read them.
 */
#include "mcp/werkzeuge/Werkzeugklasse.h"

#include <algorithm>
#include <cstdio>

#include "kunde/Dienstfehler.h"
#include "kunde/GitInfo.h"
#include "kunde/SteuerhofFehltException.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"

namespace orvane::mcp {

using plattform::JsonWert;

namespace {

// Cuts at '\n' only and keeps empty lines: "a\n" gives "a" and "", and an empty text gives one
// empty line. The views point into the text, which must outlive them.
std::vector<std::string_view> Zeilen(std::string_view text) {
    std::vector<std::string_view> zeilen;
    std::size_t anfang = 0;
    while (true) {
        const auto ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) {
            zeilen.push_back(text.substr(anfang));
            return zeilen;
        }
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
}

// Joins without a final line break. The caller must keep anzahl within zeilen.size(), as nothing
// is checked here; 0 gives an empty string.
std::string Verbunden(const std::vector<std::string_view>& zeilen, std::size_t anzahl) {
    std::string aus;
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (i > 0) aus.push_back('\n');
        aus += zeilen[i];
    }
    return aus;
}

// The refusal where the chat folder gives no project: it has no origin, or its origin's address
// (a local path, say) names no project. The address itself is not quoted: it may carry a login.
plattform::UngueltigeOperation KeinProjekt(const std::string& ordner, std::stop_token stop) {
    // Reached only once the project lookup has failed, so this git call costs nothing on the
    // normal path. An origin that exists then means that its address was the problem.
    if (kunde::GitInfo::GitAsync(ordner, {"remote", "get-url", "origin"}, std::move(stop)))
        return plattform::UngueltigeOperation(
            "Kein Projekt: die Adresse des Git-Remotes origin nennt keinen Projektnamen (erwartet: …/<Besitzer>/<Repo>).");
    return plattform::UngueltigeOperation("Kein Projekt: der Ordner hat kein Git-Remote origin.");
}

}  // namespace

Werkzeugklasse::Werkzeugklasse(std::shared_ptr<kunde::DienstKundeMcp> kunde, std::optional<ChatOrt> ort,
                               Wurzelquelle wurzel)
    : kunde_(std::move(kunde)), ort_(std::move(ort)), wurzel_(std::move(wurzel)) {}

JsonWert Werkzeugklasse::Schema(const std::vector<Argument>& argumente,
                                std::initializer_list<std::string_view> wahrheitswerte) {
    JsonWert eigenschaften = JsonWert::object();
    // Starts as an array so that a tool without mandatory arguments still gets "required": []
    // instead of null.
    JsonWert pflicht = JsonWert::array();
    for (const auto& argument : argumente) {
        const bool wahrheitswert =
            std::find(wahrheitswerte.begin(), wahrheitswerte.end(), argument.Name) != wahrheitswerte.end();
        JsonWert eigenschaft = JsonWert::object();
        eigenschaft["type"] = wahrheitswert ? "boolean" : "string";
        eigenschaft["description"] = argument.Beschreibung ? JsonWert(*argument.Beschreibung) : JsonWert(nullptr);
        eigenschaften[argument.Name] = std::move(eigenschaft);
        if (argument.Pflicht) pflicht.push_back(argument.Name);
    }
    JsonWert schema = JsonWert::object();
    schema["type"] = "object";
    schema["properties"] = std::move(eigenschaften);
    schema["required"] = std::move(pflicht);
    return schema;
}

// A value of another JSON type counts as absent instead of being converted: {"nr": 5} gives none,
// {"nr": "5"} gives "5".
std::optional<std::string> Werkzeugklasse::Text(const JsonWert& argumente, std::string_view name) {
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find(std::string(name));
    if (stelle == argumente.end() || !stelle->is_string()) return std::nullopt;
    return stelle->get<std::string>();
}

std::string Werkzeugklasse::Zeit(const JsonWert* wert) {
    if (wert == nullptr || wert->is_null()) return "?";
    // A value that is not a string goes to the parser as its JSON text, so it ends as "?" if that
    // is no time, not as an exception.
    const auto text = wert->is_string() ? wert->get<std::string>() : wert->dump();
    const auto zeit = plattform::DatumZeit::VersucheIso(text);
    if (!zeit) return "?";
    const auto lokal = zeit->Lokal();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d. %02d:%02d", lokal.Tag(), lokal.Monat(), lokal.Stunde(),
                  lokal.Minute());
    return puffer;
}

// A missing project or place raises UngueltigeOperation, which has no handler here and so reaches
// the protocol core with its own message.
std::string Werkzeugklasse::Fange(const Handler& handler) {
    try {
        return handler();
    } catch (const kunde::SteuerhofFehltException& fehler) {
        return kunde::Dienstfehler::FuerAusnahme(&fehler);
    } catch (const plattform::HttpFehler& fehler) {
        return kunde::Dienstfehler::FuerAusnahme(&fehler);
    } catch (const plattform::AbbruchFehler& fehler) {
        // The HTTP client's time-out and a cancelled request.
        return kunde::Dienstfehler::FuerAusnahme(&fehler);
    }
}

// Trimming comes first, so that a line break after the closing quote does not hide it. Blanks
// inside the quotes stay.
std::string Werkzeugklasse::Antworttext(std::string_view text) {
    auto rest = plattform::Text::Getrimmt(text);
    while (!rest.empty() && rest.front() == '"') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
    return std::string(rest);
}

std::optional<std::int64_t> Werkzeugklasse::GanzzahlIn(std::string_view text, std::int64_t kleinste,
                                                     std::int64_t groesste) {
    // "+5" loses its sign and reads as 5. "+-5" keeps the plus and so is not taken for -5. Both
    // bounds are inclusive.
    auto kern = plattform::Text::Getrimmt(text);
    // from_chars takes "-" but not "+".
    if (kern.size() > 1 && kern.front() == '+' && kern[1] != '-') kern.remove_prefix(1);
    const auto zahl = plattform::Text::LiesGanzzahl(kern);
    if (!zahl || *zahl < kleinste || *zahl > groesste) return std::nullopt;
    return zahl;
}

std::filesystem::path Werkzeugklasse::EigenerTempordner() { return plattform::Privattemp::Wurzel(); }

// Shortening comes after the wrapper, so failure texts are subject to the line limit too.
std::string Werkzeugklasse::Sicher(const Handler& handler) { return Gekuerzt(Fange(handler)); }

std::string Werkzeugklasse::SicherVoll(const Handler& handler) { return Fange(handler); }

std::string Werkzeugklasse::Gekuerzt(const std::string& text, std::size_t grenze, std::string_view schluss) {
    const auto zeilen = Zeilen(text);
    // With the limit 15, 15 lines pass unchanged, while 20 lines become the first 14 and a marker
    // counting 6. A limit of 0 means no shortening and must be caught here, before grenze - 1
    // wraps around.
    if (grenze == 0 || zeilen.size() <= grenze) return text;
    return Verbunden(zeilen, grenze - 1) + "\n… (" + std::to_string(zeilen.size() - (grenze - 1)) +
           std::string(schluss);
}

std::string Werkzeugklasse::Abgeschnitten(const std::string& text, std::size_t grenze) {
    const auto zeilen = Zeilen(text);
    // Unlike in Gekuerzt, a limit of 0 leaves nothing of the text.
    if (zeilen.size() <= grenze) return text;
    return Verbunden(zeilen, grenze);
}

// Raised on use and not at construction, so a class can be built and list its tools without a
// client.
kunde::DienstKundeMcp& Werkzeugklasse::Kunde() const {
    if (!kunde_) throw kunde::SteuerhofFehltException();
    return *kunde_;
}

const ChatOrt& Werkzeugklasse::Ort() const {
    if (!ort_) throw plattform::UngueltigeOperation("Diese Werkzeugklasse kennt den Ort des Chats nicht.");
    return *ort_;
}

std::string Werkzeugklasse::ProjektDesOrtsAsync(std::stop_token stop) const {
    const auto& ort = Ort();
    // The finder may be unset, and calling an empty function would throw, so it is tested first.
    auto projekt = ort.Projekt ? ort.Projekt(stop) : std::nullopt;
    if (!projekt) throw KeinProjekt(ort.Ordner, stop);
    return std::move(*projekt);
}

// The project comes first and is mandatory. A missing session is no error here; each caller
// decides whether it can work without one.
std::pair<std::string, std::optional<std::string>> Werkzeugklasse::OrtAsync(std::stop_token stop) const {
    auto projekt = ProjektDesOrtsAsync(stop);
    const auto& ort = Ort();
    auto sitzung = ort.Sitzung ? ort.Sitzung(stop) : std::nullopt;
    return {std::move(projekt), std::move(sitzung)};
}

std::string Werkzeugklasse::WurzelAsync(std::stop_token stop) const {
    // Ort is asked only when the finder is unset or finds nothing, so a class without a place can
    // still use its finder.
    if (wurzel_) {
        if (auto wurzel = wurzel_(stop)) return *wurzel;
    }
    return Ort().Ordner;
}

JsonWert Werkzeugklasse::HoleJsonAsync(std::string_view pfad, std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(pfad, std::move(stop));
    // The status is tested before the body is read, because a refusal need not carry JSON.
    if (!antwort.Erfolg()) {
        throw plattform::HttpFehler("Der Steuerhof-Dienst antwortete mit " + std::to_string(antwort.Status) + ".",
                                    antwort.Status);
    }
    return plattform::Json::Lies(antwort.Inhalt);
}

}  // namespace orvane::mcp
