/*
 * Offers three tools that turn the service's admission requests into plain text and carry the
 * agent's decision back. Alle binds each tool's arguments to a handler that runs inside Sicher.
 * Listing and approving both fetch the current requests through AntraegeAsync; approving checks id
 * and code against that fresh list before it posts, while refusing posts straight away. No
 * requests are kept between calls, so a decision does not rest on an earlier listing. For the two
 * decisions a status 400 becomes readable text; other unsuccessful statuses are thrown as
 * HttpFehler.
 */
#include "mcp/werkzeuge/AufnahmeWerkzeuge.h"

#include <cstdio>

#include "kunde/DienstKunde.h"
#include "modell/ModellJson.h"
#include "modell/austausch/AufnahmeFreigabe.h"
#include "modell/mcp/Aufnahmen.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

// Treats a missing value like an empty text, so a false result lets the caller dereference the
// optional.
bool Blank(const std::optional<std::string>& text) { return Text::IstNullOderLeer(text); }

// The body of a refusal without the quotes of a JSON string around it.
std::string OhneAnfuehrung(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    // Every quote at either end is gone by now, not just one pair, and a body without quotes
    // passes unchanged. The copy detaches the result from the response body that the view points
    // into.
    return std::string(text);
}

// Local time without the year, padded to two digits: 3 July, 09:05 becomes "03.07. 09:05". That is
// 12 characters, and snprintf cuts off rather than write past the buffer.
std::string Gestellt(const plattform::DatumZeit& zeit) {
    const auto lokal = zeit.Lokal();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d. %02d:%02d", lokal.Tag(), lokal.Monat(), lokal.Stunde(),
                  lokal.Minute());
    return puffer;
}

// An absent list counts as an empty one, so the caller needs no null check. The result is a copy
// and stays valid without the request it came from.
template <class T>
std::vector<T> Inhalt(const modell::Liste<T>& liste) {
    return liste ? *liste : std::vector<T>{};
}

}  // namespace

// Passes on only the client: nothing here asks for the chat's project or a working folder.
AufnahmeWerkzeuge::AufnahmeWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde)
    : Werkzeugklasse(std::move(kunde)) {}

std::string AufnahmeWerkzeuge::Sicher(const Handler& handler) {
    return SicherAuch<plattform::UngueltigeOperation, plattform::JsonFehler>(handler);
}

std::vector<Werkzeug> AufnahmeWerkzeuge::Alle() const {
    // The handlers capture this, so the returned tools must not be run once this object is gone.
    return {
        Werkzeug{.Name = "aufnahmen",
                 .Beschreibung = "Aufnahmeanträge neuer Rechner: Rechner, System, Code, Herkunft und Rechner-Check "
                                 "(Entwicklerwerkzeuge, KI). Die Angaben sind ungeprüft.",
                 .Schema = Schema({}),
                 .Lauf = [this](const JsonWert&, std::stop_token stop) {
                     return Sicher([&] { return ListeAsync(stop); });
                 }},
        Werkzeug{.Name = "aufnahme_freigeben",
                 .Beschreibung =
                     "Einen Aufnahmeantrag freigeben; der Rechner holt danach seinen Schlüssel selbst ab. Nur, wenn "
                     "Ulbo den Rechner erwartet (Auftrag oder Rückfrage) und der Code zu dem passt, den die "
                     "Einrichtung am Rechner zeigt. Rechte nur an Projekten mit eigenem Recht steuern.",
                 .Schema = Schema({{"id", "Nummer des Antrags (aus aufnahmen)", true},
                                   {"code", "Code des Antrags zur Kontrolle, z. B. W4H-9TM", true},
                                   {"rechte", "besitzer/repo=lesen|schreiben|steuern, mehrere mit Komma", true},
                                   {"name", "Name des Schlüssels (Vorgabe: Person · Rechner)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // The arguments are copied into locals first because the inner lambda
                     // captures them by reference; they live until Sicher has returned.
                     const auto id = Text(a, "id");
                     const auto code = Text(a, "code");
                     const auto rechte = Text(a, "rechte");
                     const auto name = Text(a, "name");
                     return Sicher([&] { return FreigebenAsync(id, code, rechte, name, stop); });
                 }},
        Werkzeug{.Name = "aufnahme_ablehnen",
                 .Beschreibung = "Einen Aufnahmeantrag ablehnen (der Rechner kommt nicht hinein).",
                 .Schema = Schema({{"id", "Nummer des Antrags", true},
                                   {"grund", "Grund (sieht der Antragsteller)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto id = Text(a, "id");
                     const auto grund = Text(a, "grund");
                     return Sicher([&] { return AblehnenAsync(id, grund, stop); });
                 }},
    };
}

std::string AufnahmeWerkzeuge::Wort(modell::AufnahmeStand stand) {
    // Switches on the number, not on the enum's names, so renumbering AufnahmeStand would silently
    // change the words. For example, 2 reads "aufgenommen", while 4 or a negative value falls to
    // the default.
    switch (static_cast<int>(stand)) {
        case 0: return "wartet auf Freigabe";
        case 1: return "freigegeben, Schlüssel nicht abgeholt";
        case 2: return "aufgenommen";
        case 3: return "abgelehnt";
        default: return "verfallen";
    }
}

std::vector<modell::Aufnahmezeile> AufnahmeWerkzeuge::AntraegeAsync(std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole("api/aufnahmen", stop);
    // Throws instead of returning an empty list, because ListeAsync would report that as "no
    // requests" and FreigebenAsync as "not found".
    if (!antwort.Erfolg()) {
        throw plattform::HttpFehler("Der Steuerhof-Dienst antwortete mit " + std::to_string(antwort.Status) + ".",
                                    antwort.Status);
    }
    // Read as an optional so that an answer without a list ends up as an empty vector, and callers
    // have one case to handle.
    auto liste = modell::ModellJson::Lies<std::optional<std::vector<modell::Aufnahmezeile>>>(antwort.Inhalt);
    return liste ? std::move(*liste) : std::vector<modell::Aufnahmezeile>{};
}

std::string AufnahmeWerkzeuge::ListeAsync(std::stop_token stop) const {
    const auto antraege = AntraegeAsync(stop);
    // An empty list does not show whether there are no requests or the key lacks the right, so the
    // answer names both.
    if (antraege.empty()) return "Keine Aufnahmeanträge (oder kein Recht steuern).";
    std::string antwort = "Angaben der Antragsteller, ungeprüft:";
    // Prints the first Hoechstens requests in the order the service sent them: of 12, the first
    // 10.
    for (std::size_t i = 0; i < antraege.size() && i < Hoechstens; ++i) {
        const auto& a = antraege[i];
        antwort += "\n" + a.Id + ": " + a.Rechner + " (" + a.System + "), Code " + a.Code + ", " + Wort(a.Stand) +
                   ", " + Gestellt(a.Gestellt) + " von " + a.Herkunft;
        // These four parts are optional and are left out when absent, so the line grows as a
        // request is decided.
        if (a.Person) antwort += ", Person " + *a.Person;
        if (a.Einladung) antwort += ", " + *a.Einladung;
        if (a.Entschieden) antwort += ", entschieden von " + *a.Entschieden;
        if (a.Rechte) antwort += ", Rechte " + *a.Rechte;
        antwort += "\n  " + modell::Aufnahmen::Faehigkeiten(Inhalt(a.Werkzeuge), Inhalt(a.Kis));
    }
    return std::string(Text::EndeGetrimmt(antwort));
}

std::string AufnahmeWerkzeuge::FreigebenAsync(const std::optional<std::string>& id,
                                              const std::optional<std::string>& code,
                                              const std::optional<std::string>& rechte,
                                              const std::optional<std::string>& name, std::stop_token stop) const {
    // Must come first: the lines below dereference all three optionals.
    if (Blank(id) || Blank(code) || Blank(rechte)) return "id, code und rechte angeben.";
    // A malformed entry raises FormatFehler, which reaches the protocol core as an error.
    const auto karte = modell::Aufnahmen::RechteLesen(*rechte);
    const std::string gesucht(Text::Getrimmt(*id));
    // Fetched anew for each approval. The pointer antrag refers into this vector, so it must stay
    // alive and unchanged until the final answer is built.
    const auto antraege = AntraegeAsync(stop);
    const modell::Aufnahmezeile* antrag = nullptr;
    for (const auto& a : antraege) {
        if (a.Id == gesucht) {
            antrag = &a;
            break;
        }
    }
    if (!antrag) return "Antrag " + *id + " nicht gefunden (oder kein Recht steuern).";
    // Case and outer blanks do not matter, so " w4h-9tm " matches "W4H-9TM". This test has to stay
    // ahead of the request below, since nothing later compares the code.
    if (!Text::GleichOhneFall(antrag->Code, Text::Getrimmt(*code)))
        return "Der Code passt nicht zu Antrag " + antrag->Id + " – nicht freigegeben.";
    // A blank name is sent as no value rather than as empty text, which leaves the naming of the
    // key to the service.
    const modell::AufnahmeFreigabe freigabe{
        .Rechte = std::make_shared<const std::map<std::string, modell::Recht>>(karte),
        .Besitzer = Blank(name) ? std::nullopt : std::optional<std::string>(Text::Getrimmt(*name))};
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    // Uses the id from the fetched list, not the typed text.
    anfrage.Pfad = "api/aufnahmen/" + kunde::DienstKunde::Segment(antrag->Id) + "/freigeben";
    anfrage.Inhalt = modell::ModellJson::Schreibe(freigabe);
    anfrage.Inhaltstyp = "application/json; charset=utf-8";
    const auto antwort = Kunde().Aufrufclient().Sende(anfrage, stop);
    // Tested before Erfolg, because a 400 carries a reason the agent should read; the general
    // branch would report only the number.
    if (antwort.Status == 400) return "Nicht freigegeben: " + OhneAnfuehrung(antwort.Inhalt);
    if (!antwort.Erfolg()) {
        throw plattform::HttpFehler("Der Steuerhof-Dienst antwortete mit " + std::to_string(antwort.Status) + ".",
                                    antwort.Status);
    }
    return "Freigegeben: " + antrag->Rechner + " mit " + std::string(Text::Getrimmt(*rechte)) +
           ". Die Einrichtung holt den Schlüssel selbst ab.";
}

std::string AufnahmeWerkzeuge::AblehnenAsync(const std::optional<std::string>& id,
                                             const std::optional<std::string>& grund, std::stop_token stop) const {
    // Unlike an approval, this needs neither the code nor a look at the list. An id the service
    // does not accept therefore shows only in the status of its response.
    if (Blank(id)) return "id angeben.";
    const std::string nr(Text::Getrimmt(*id));
    auto pfad = "api/aufnahmen/" + kunde::DienstKunde::Segment(nr) + "/ablehnen";
    // The reason travels in the query, not in a body, and passes through Daten so that characters
    // such as "&" do not split it. Without a reason the parameter is omitted.
    if (!Blank(grund)) pfad += "?grund=" + kunde::DienstKunde::Daten(Text::Getrimmt(*grund));
    plattform::HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = pfad;
    const auto antwort = Kunde().Aufrufclient().Sende(anfrage, stop);
    if (antwort.Status == 400) return "Nicht abgelehnt: " + OhneAnfuehrung(antwort.Inhalt);
    if (!antwort.Erfolg()) {
        throw plattform::HttpFehler("Der Steuerhof-Dienst antwortete mit " + std::to_string(antwort.Status) + ".",
                                    antwort.Status);
    }
    return "Antrag " + nr + " abgelehnt.";
}

}  // namespace orvane::mcp
