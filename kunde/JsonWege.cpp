/*
 * Sends a JSON value as the body of a POST request and reads a received body back as a JSON
 * object, none or a JsonFehler.
 */
#include "kunde/JsonWege.h"

#include <string>
#include <utility>

#include "plattform/Fehler.h"

namespace orvane::kunde {

plattform::HttpAntwort JsonWege::PostJsonAsync(const plattform::Http& client, std::string_view pfad,
                                               const plattform::JsonWert& objekt, std::stop_token stop) {
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = std::string(pfad);
    anfrage.Inhalt = plattform::Json::Schreibe(objekt);
    anfrage.Inhaltstyp = "application/json; charset=utf-8";
    // The status code is not looked at here; judging the answer is left to the caller.
    return client.Sende(anfrage, std::move(stop));
}

std::optional<plattform::JsonWert> JsonWege::LiesObjektAsync(std::string_view inhalt) {
    auto wert = plattform::Json::Lies(inhalt);
    if (wert.is_null()) return std::nullopt;
    // Valid JSON such as [1] raises as well, so a returned value can be searched for members
    // without a type check.
    if (!wert.is_object())
        throw plattform::JsonFehler(std::string("Ungültiges JSON: erwartet ein Objekt, gefunden ") +
                                    plattform::Json::Artname(wert) + ".");
    return wert;
}

}  // namespace orvane::kunde
