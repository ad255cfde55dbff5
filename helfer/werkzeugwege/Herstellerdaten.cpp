/*
 * Funnels every property lookup through Wert, which gives a pointer or null, and lets each reader
 * add its own check of the value's kind. A wrong kind therefore reads like a missing property, and
 * only PflichtListe and PruefeListe turn that into an exception.
 */
#include "helfer/werkzeugwege/Herstellerdaten.h"

#include "plattform/Fehler.h"

namespace orvane::werkzeugwege {

namespace {

// The pointer leads into `objekt` and is valid only as long as that value lives unchanged; the
// same holds for what Liste, Objekt and PflichtListe return.
const plattform::JsonWert* Wert(const plattform::JsonWert& objekt, std::string_view name) {
    if (!objekt.is_object()) return nullptr;
    const auto it = objekt.find(std::string(name));
    return it == objekt.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> Herstellerdaten::Text(const plattform::JsonWert& objekt, std::string_view name) {
    const auto* wert = Wert(objekt, name);
    // Nothing is converted: the number 21 reads as absent, not as "21".
    if (wert == nullptr || !wert->is_string()) return std::nullopt;
    return wert->get<std::string>();
}

std::string Herstellerdaten::TextOderLeer(const plattform::JsonWert& objekt, std::string_view name) {
    return Text(objekt, name).value_or("");
}

// Three outcomes: true, false and absent. Callers compare with true or false, since testing the
// optional itself would only tell whether the flag exists.
std::optional<bool> Herstellerdaten::Wahr(const plattform::JsonWert& objekt, std::string_view name) {
    const auto* wert = Wert(objekt, name);
    if (wert == nullptr || !wert->is_boolean()) return std::nullopt;
    return wert->get<bool>();
}

const plattform::JsonWert* Herstellerdaten::Liste(const plattform::JsonWert& objekt, std::string_view name) {
    const auto* wert = Wert(objekt, name);
    return wert != nullptr && wert->is_array() ? wert : nullptr;
}

const plattform::JsonWert* Herstellerdaten::Objekt(const plattform::JsonWert& objekt, std::string_view name) {
    const auto* wert = Wert(objekt, name);
    return wert != nullptr && wert->is_object() ? wert : nullptr;
}

const plattform::JsonWert& Herstellerdaten::PflichtListe(const plattform::JsonWert& objekt, std::string_view name) {
    const auto* liste = Liste(objekt, name);
    if (liste == nullptr) throw plattform::JsonFehler("„" + std::string(name) + "“ fehlt oder ist keine Liste.");
    return *liste;
}

void Herstellerdaten::PruefeListe(const plattform::JsonWert& wert) {
    if (!wert.is_array()) throw plattform::JsonFehler("Die Antwort ist keine Liste.");
}

}  // namespace orvane::werkzeugwege
