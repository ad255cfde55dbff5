/*
 * Turns two raw service answers into plain results by parsing the text and then testing the kind
 * of each value before it is used. The chat lookup treats unexpected shapes as nothing found,
 * while the lock text tolerates broken JSON but hands wrong kinds to the model's error helper.
 */
#include "kunde/Antwortleser.h"

#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

namespace orvane::kunde {

using plattform::JsonWert;

namespace {

std::optional<JsonWert> Gelesen(std::string_view inhalt) {
    try {
        return plattform::Json::Lies(inhalt);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

// The result points into the given value, so it may be used only while the parsed document is
// alive. A non-object gives null as a missing member does, which lets callers chain lookups.
const JsonWert* Mitglied(const JsonWert& objekt, std::string_view name) {
    if (!objekt.is_object()) return nullptr;
    const auto stelle = objekt.find(name);
    return stelle == objekt.end() ? nullptr : &*stelle;
}

}  // namespace

ChatAuskunft Antwortleser::ChatStand(std::string_view inhalt, std::string_view sitzung) {
    const auto liste = Gelesen(inhalt);
    if (!liste || !liste->is_array()) return {};
    for (const auto& element : *liste) {
        const auto* chat = Mitglied(element, "chat");
        const auto* id = chat ? Mitglied(*chat, "sitzungsId") : nullptr;
        // The kind test must come before get_ref, which throws on a value that is no string.
        if (!id || !id->is_string() || id->get_ref<const std::string&>() != sitzung) continue;
        ChatAuskunft auskunft{.Gefunden = true};
        if (const auto* meldung = Mitglied(*chat, "letzteMeldung"); meldung && meldung->is_string())
            auskunft.Meldung = meldung->get<std::string>();
        const auto* belegung = Mitglied(element, "belegung");
        // A missing or null "belegung" therefore means that the chat is free.
        auskunft.Belegt = belegung && belegung->is_object();
        return auskunft;
    }
    return {};
}

std::string Antwortleser::Sperrhalter(std::string_view inhalt) {
    const auto wert = Gelesen(inhalt);
    if (!wert) return std::string(AndererChat);
    if (!wert->is_object()) modell::json::FalscheArt(*wert, "ein Objekt", "");
    const auto* kurz = Mitglied(*wert, "kurz");
    if (!kurz || kurz->is_null()) return std::string(AndererChat);
    if (!kurz->is_string()) modell::json::FalscheArt(*kurz, "eine Zeichenkette", "kurz");
    return "Chat " + kurz->get<std::string>();
}

}  // namespace orvane::kunde
