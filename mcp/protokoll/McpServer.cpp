/*
 * Turns each line of input into at most one line of answer and does so until the input ends. A
 * non-blank line goes from LaufeAsync to VerarbeiteAsync, which checks its shape and picks the
 * handler by method name; Ergebnis or Fehler then wraps the outcome and serialises it through
 * Zeile. The methods are const and share only what the constructor set, so no message leaves a
 * trace for the next.
 */
#include "mcp/protokoll/McpServer.h"

#include <exception>
#include <new>
#include <utility>

#include "mcp/protokoll/Zeilenleser.h"
#include "plattform/Fehler.h"
#include "plattform/Schwaerzung.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;

namespace {

// ensure_ascii off: only quotation mark, backslash and control characters are escaped. Bytes that
// are no UTF-8 (from a tool's text) become U+FFFD instead of failing the answer.
std::string Zeile(const JsonWert& wert) {
    // An indent of -1 writes no line breaks, and those inside strings come out escaped, so the
    // '\n' that LaufeAsync appends is the only one in an answer and marks its end.
    return wert.dump(-1, ' ', false, JsonWert::error_handler_t::replace);
}

JsonWert Textergebnis(std::string text, bool fehler) {
    JsonWert inhalt = JsonWert::object();
    inhalt["type"] = "text";
    // The last stop before the agent: no key of this program goes out in a tool's answer.
    inhalt["text"] = plattform::Schwaerzung::Ohne(text);
    JsonWert ergebnis = JsonWert::object();
    ergebnis["content"] = JsonWert::array({std::move(inhalt)});
    ergebnis["isError"] = fehler;
    return ergebnis;
}

std::string Verbunden(const std::vector<std::string>& teile) {
    std::string aus;
    for (const auto& teil : teile) {
        if (!aus.empty()) aus += ", ";
        aus += teil;
    }
    return aus;
}

}  // namespace

McpServer::McpServer(std::vector<Werkzeug> werkzeuge, std::string name, std::string fassung,
                     std::optional<std::string> anweisungen)
    : werkzeuge_(std::move(werkzeuge)),
      name_(std::move(name)),
      fassung_(std::move(fassung)),
      anweisungen_(std::move(anweisungen)) {}

void McpServer::LaufeAsync(std::istream& ein, std::ostream& aus, std::stop_token stop) const {
    Zeilenleser leser(ein);
    while (auto zeile = leser.Lies()) {
        if (plattform::Text::IstLeer(*zeile)) continue;
        auto antwort = VerarbeiteAsync(*zeile, stop);
        if (!antwort) continue;
        // Line end and answer go out in one write. The state is tested after the flush, because a
        // buffered stream may report a broken output only then.
        antwort->push_back('\n');
        aus.write(antwort->data(), static_cast<std::streamsize>(antwort->size()));
        aus.flush();
        if (!aus) throw plattform::EinAusgabeFehler("Die Antwort liess sich nicht mehr schreiben.");
    }
}

// Checks in a fixed order: parseable, object, method, id. `{"id":7}` is answered with -32600 under
// id 7, `{}` gets no answer because there is no id to answer to, and `{"id":7,"method":"ping"}`
// reaches the dispatch.
std::optional<std::string> McpServer::VerarbeiteAsync(std::string_view zeile, std::stop_token stop) const {
    JsonWert nachricht;
    try {
        nachricht = plattform::Json::Lies(zeile);
    } catch (const plattform::JsonFehler&) {
        return Fehler(nullptr, UngueltigesJson, "Ungueltiges JSON.");
    }
    if (!nachricht.is_object()) {
        return Fehler(nullptr, UngueltigeAnfrage,
                      "Erwartet wird ein JSON-Objekt (Stapel sind seit 2025-06-18 nicht mehr vorgesehen).");
    }
    const auto idStelle = nachricht.find("id");
    // Presence counts, not the value: a message with `"id":null` is still a request and is
    // answered with id null.
    const bool hatId = idStelle != nachricht.end();
    const JsonWert id = hatId ? *idStelle : JsonWert(nullptr);
    const auto methodeStelle = nachricht.find("method");
    const bool hatMethode = methodeStelle != nachricht.end() && methodeStelle->is_string();
    if (!hatMethode) {
        if (hatId) return Fehler(id, UngueltigeAnfrage, "Feld 'method' fehlt.");
        return std::nullopt;
    }
    // A notification: neither answered nor carried out.
    if (!hatId) return std::nullopt;
    const auto& methode = methodeStelle->get_ref<const std::string&>();
    const auto paramsStelle = nachricht.find("params");
    // A `params` that is no object, such as an array, is treated as absent. The pointer leads into
    // `nachricht`, which must outlive the handlers.
    const JsonWert* params =
        paramsStelle != nachricht.end() && paramsStelle->is_object() ? &*paramsStelle : nullptr;

    // Handlers are tried from top to bottom, so the two that rethrow must stay before the general
    // one: std::bad_alloc derives from std::exception and would otherwise go out as an internal
    // error.
    try {
        if (methode == "initialize") return Ergebnis(id, Initialisiere(params));
        if (methode == "ping") return Ergebnis(id, JsonWert::object());
        if (methode == "tools/list") return Ergebnis(id, Verzeichnis());
        if (methode == "tools/call") return RufeAsync(id, params, stop);
        return Fehler(id, UnbekannteMethode, "Unbekannte Methode '" + methode + "'.");
    } catch (const plattform::AbbruchFehler&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& fehler) {
        return Fehler(id, InternerFehler, std::string("Interner Fehler: ") + fehler.what());
    }
}

// Starts from the first known version and replaces it only by a match: asked for the second entry,
// the server answers with the second; asked for an unknown one, or without a usable wish, with the
// first.
JsonWert McpServer::Initialisiere(const JsonWert* params) const {
    std::string_view fassung = Protokollfassungen.front();
    if (params != nullptr) {
        const auto gewuenscht = params->find("protocolVersion");
        if (gewuenscht != params->end() && gewuenscht->is_string()) {
            const auto& text = gewuenscht->get_ref<const std::string&>();
            for (auto bekannt : Protokollfassungen) {
                if (text == bekannt) fassung = bekannt;
            }
        }
    }
    JsonWert ergebnis = JsonWert::object();
    ergebnis["protocolVersion"] = std::string(fassung);
    ergebnis["capabilities"] = JsonWert{{"tools", JsonWert::object()}};
    JsonWert info = JsonWert::object();
    info["name"] = name_;
    info["version"] = fassung_;
    ergebnis["serverInfo"] = std::move(info);
    if (anweisungen_) ergebnis["instructions"] = *anweisungen_;
    return ergebnis;
}

// The whole list goes out at once, in the order the constructor received it; there is no paging.
JsonWert McpServer::Verzeichnis() const {
    JsonWert liste = JsonWert::array();
    for (const auto& werkzeug : werkzeuge_) liste.push_back(Beschreibe(werkzeug));
    JsonWert ergebnis = JsonWert::object();
    ergebnis["tools"] = std::move(liste);
    return ergebnis;
}

JsonWert McpServer::Beschreibe(const Werkzeug& werkzeug) {
    JsonWert eintrag = JsonWert::object();
    eintrag["name"] = werkzeug.Name;
    eintrag["description"] = werkzeug.Beschreibung;
    eintrag["inputSchema"] = werkzeug.Schema;
    if (werkzeug.ImmerGeladen) eintrag["_meta"] = JsonWert{{"anthropic/alwaysLoad", true}};
    return eintrag;
}

// An unknown tool is a protocol error with -32602. A missing argument and a failing run are
// results with `isError`, so their text reaches the agent as the tool's answer.
std::string McpServer::RufeAsync(const JsonWert& id, const JsonWert* params, std::stop_token stop) const {
    std::optional<std::string> name;
    // Stays an empty object when `arguments` is missing or is no object, so a tool can look up
    // members without a check of its own.
    JsonWert argumente = JsonWert::object();
    if (params != nullptr) {
        const auto n = params->find("name");
        if (n != params->end() && n->is_string()) name = n->get<std::string>();
        const auto a = params->find("arguments");
        if (a != params->end() && a->is_object()) argumente = *a;
    }
    const Werkzeug* werkzeug = nullptr;
    for (const auto& w : werkzeuge_) {
        // A call without a name must match nothing, not even a tool whose name is empty. With
        // duplicate names the first in the list wins.
        if (name && w.Name == *name) {
            werkzeug = &w;
            break;
        }
    }
    if (werkzeug == nullptr) return Fehler(id, UngueltigeParameter, "Unbekanntes Werkzeug '" + name.value_or("") + "'.");

    std::vector<std::string> fehlend;
    const auto pflicht = werkzeug->Schema.is_object() ? werkzeug->Schema.find("required") : werkzeug->Schema.end();
    if (pflicht != werkzeug->Schema.end() && pflicht->is_array()) {
        for (const auto& eintrag : *pflicht) {
            if (!eintrag.is_string()) continue;
            const auto wert = argumente.find(eintrag.get_ref<const std::string&>());
            // null counts as missing, while "", 0 and false count as given: with `pfad` and `name`
            // required, `{"pfad":"","name":null}` reports only `name`.
            if (wert == argumente.end() || wert->is_null()) fehlend.push_back(eintrag.get<std::string>());
        }
    }
    if (!fehlend.empty()) {
        std::vector<std::string> bekannt;
        const auto eigenschaften =
            werkzeug->Schema.is_object() ? werkzeug->Schema.find("properties") : werkzeug->Schema.end();
        if (eigenschaften != werkzeug->Schema.end() && eigenschaften->is_object()) {
            for (const auto& [schluessel, _] : eigenschaften->items()) bekannt.push_back(schluessel);
        }
        return Ergebnis(id, Textergebnis("Fehler: Angabe " + Verbunden(fehlend) + " fehlt (bekannt: " +
                                             Verbunden(bekannt) + ").",
                                         true));
    }

    std::string text;
    bool fehler = false;
    try {
        if (!werkzeug->Lauf) throw plattform::UngueltigeOperation("Das Werkzeug hat keinen Ablauf.");
        text = werkzeug->Lauf(argumente, stop);
    } catch (const plattform::AbbruchFehler&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& f) {
        text = std::string("Fehler: ") + f.what();
        fehler = true;
    } catch (...) {
        // What does not derive from std::exception has to be caught here: VerarbeiteAsync has no
        // handler for it, and the loop would end.
        text = "Fehler: Unbekannter Fehler.";
        fehler = true;
    }
    return Ergebnis(id, Textergebnis(std::move(text), fehler));
}

// The id goes back with the JSON type it came with: 7 stays a number, "7" a string, so the client
// can match the answer.
std::string McpServer::Ergebnis(const JsonWert& id, JsonWert ergebnis) {
    JsonWert antwort = JsonWert::object();
    antwort["jsonrpc"] = "2.0";
    antwort["id"] = id;
    antwort["result"] = std::move(ergebnis);
    return Zeile(antwort);
}

std::string McpServer::Fehler(const JsonWert& id, int code, std::string_view meldung) {
    JsonWert fehler = JsonWert::object();
    fehler["code"] = code;
    fehler["message"] = std::string(meldung);
    JsonWert antwort = JsonWert::object();
    antwort["jsonrpc"] = "2.0";
    antwort["id"] = id;
    antwort["error"] = std::move(fehler);
    return Zeile(antwort);
}

}  // namespace orvane::mcp
