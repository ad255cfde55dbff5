#include "ki/KiSchnittstelle.h"

#include <exception>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Schwaerzung.h"
#include "plattform/Text.h"
#include "plattform/Verbindungskonto.h"

namespace orvane::ki {

using plattform::JsonWert;
using plattform::UngueltigeOperation;

JsonWert KiSchnittstelle::Inhalt(std::string_view text, std::optional<std::span<const std::uint8_t>> bild) {
    if (!bild) return JsonWert(std::string(text));
    JsonWert teile = JsonWert::array();
    teile.push_back({{"type", "text"}, {"text", std::string(text)}});
    teile.push_back({{"type", "image_url"},
                     {"image_url", {{"url", "data:image/png;base64," + plattform::Base64::Kodiere(*bild)}}}});
    return teile;
}

std::string KiSchnittstelle::FrageAsync(const plattform::Http& http, std::string_view adresse, std::string_view modell,
                                        const std::optional<std::string>& schluessel, std::string_view text,
                                        std::optional<std::span<const std::uint8_t>> bild,
                                        std::optional<double> temperatur, std::optional<std::int64_t> maxTokens,
                                        std::stop_token abbruch) {
    if (adresse.empty()) throw plattform::ArgumentFehler("Die Adresse des Modells fehlt (adresse).");
    // Every account of the computer reaches a loopback port; what the prompt and the key meet
    // there must be checked on each connection.
    if (!http.Optionen().SchleifeNurVertraut)
        throw plattform::ArgumentFehler("Der Client des Modells prüft nicht, wem ein Port auf diesem Rechner gehört.");
    if (modell.empty()) throw plattform::ArgumentFehler("Das Modell fehlt (modell).");
    const std::string name(modell);

    JsonWert koerper = JsonWert::object();
    koerper["model"] = name;
    JsonWert nachricht = JsonWert::object();
    nachricht["role"] = "user";
    nachricht["content"] = Inhalt(text, bild);
    koerper["messages"] = JsonWert::array({nachricht});
    koerper["stream"] = false;
    if (temperatur) koerper["temperature"] = *temperatur;
    if (maxTokens) koerper["max_tokens"] = *maxTokens;

    while (!adresse.empty() && adresse.back() == '/') adresse.remove_suffix(1);
    plattform::HttpAnfrage anfrage{.Methode = "POST",
                                   .Pfad = std::string(adresse) + "/chat/completions",
                                   .Inhalt = plattform::Json::Schreibe(koerper),
                                   .Inhaltstyp = "application/json",
                                   .Kopfzeilen = {},
                                   .Bereich = std::nullopt,
                                   .HoechsteAntwort = std::nullopt};
    if (schluessel && !schluessel->empty()) {
        anfrage.Kopfzeilen.Setze("Authorization", "Bearer " + *schluessel);
        plattform::Schwaerzung::Merke(*schluessel);
    }

    plattform::HttpAntwort antwort;
    try {
        antwort = http.Sende(anfrage, abbruch);
    } catch (const plattform::FremdesKonto& e) {
        std::throw_with_nested(UngueltigeOperation(Abgewiesen(e)));
    }
    // A refusal's body may repeat the header; its text goes into the order's report.
    if (!antwort.Erfolg() && schluessel) antwort.Inhalt = plattform::Schwaerzung::Ohne(antwort.Inhalt, *schluessel);
    return Antworttext(modell, antwort);
}

std::string KiSchnittstelle::Abgewiesen(const plattform::FremdesKonto& fehler) {
    auto grund = fehler.Uid() ? plattform::Verbindungskonto::Fremd(fehler.Port(), *fehler.Uid())
                              : plattform::Verbindungskonto::Unbekannt(fehler.Port());
    grund.pop_back();  // the full stop
    return grund + "; der Auftrag wird nicht dorthin geschickt.";
}

std::string KiSchnittstelle::Antworttext(std::string_view modell, const plattform::HttpAntwort& antwort) {
    const std::string name(modell);
    if (!antwort.Erfolg())
        throw UngueltigeOperation(name + " antwortete " + std::to_string(antwort.Status) + ": " +
                                  std::string(plattform::Text::Anfang(plattform::Schwaerzung::Ohne(antwort.Inhalt), 500)));

    JsonWert dokument;
    try {
        dokument = plattform::Json::Lies(antwort.Inhalt);
    } catch (const plattform::JsonFehler& f) {
        std::throw_with_nested(UngueltigeOperation(name + " lieferte kein JSON: " + f.Meldung()));
    }
    const auto keineAntwort = [&] { return UngueltigeOperation(name + " lieferte keine Antwort."); };
    const auto falscheForm = [&](const char* was) {
        return plattform::JsonFehler("Die Antwort von " + name + " hat eine falsche Form: " + was);
    };
    if (!dokument.is_object()) throw falscheForm("sie ist kein Objekt.");
    const auto auswahl = dokument.find("choices");
    if (auswahl == dokument.end() || auswahl->is_null()) throw keineAntwort();
    if (!auswahl->is_array()) throw falscheForm("„choices“ ist keine Liste.");
    if (auswahl->empty()) throw keineAntwort();
    const JsonWert& erste = auswahl->front();
    if (!erste.is_object()) throw falscheForm("„choices“ enthält kein Objekt.");
    const auto botschaft = erste.find("message");
    if (botschaft == erste.end() || botschaft->is_null()) throw keineAntwort();
    if (!botschaft->is_object()) throw falscheForm("„message“ ist kein Objekt.");
    const auto inhalt = botschaft->find("content");
    if (inhalt == botschaft->end() || inhalt->is_null()) throw keineAntwort();
    if (!inhalt->is_string()) throw falscheForm("„content“ ist kein Text.");
    return inhalt->get<std::string>();
}

}  // namespace orvane::ki
