// The chat side of the helper: the situation text shown to an agent, a chat's state as the
// service sees it, messages between chats and computers, the operator's commands to this
// computer, its agent seats with their chat runs, and the chat list the clean-up consults. All go
// through the call client; the reports never tell whether the service took them.

#include <string>
#include <utility>

#include "kunde/Antwortleser.h"
#include "kunde/DienstKunde.h"
#include "modell/bau/Reinigung.h"

namespace orvane::kunde {

using plattform::JsonWert;

// The text is passed on as received, without parsing. nullopt stands for an unsuccessful answer,
// while an empty text from a successful one remains a set value.
std::optional<std::string> DienstKunde::LageAsync(std::string_view projekt, std::string_view sitzung,
                                                  std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&]() -> std::optional<std::string> {
        auto antwort = Aufruf(Anfrage("GET", "api/lage?projekt=" + Daten(projekt) + "&sitzung=" + Daten(sitzung)),
                              std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        return std::move(antwort.Inhalt);
    });
}

// The request names only the project. The service's chat list comes back whole, and Antwortleser
// picks out the entry for sitzung on this side, so sitzung never appears in the address.
ChatAuskunft DienstKunde::ChatStandAsync(std::string_view projekt, std::string_view sitzung, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&]() -> ChatAuskunft {
        const auto antwort = Aufruf(Anfrage("GET", "api/chats?projekt=" + Daten(projekt)), std::move(stop));
        // Without a successful answer the caller gets a default ChatAuskunft, not an error.
        if (!antwort.Erfolg()) return {};
        return Antwortleser::ChatStand(antwort.Inhalt, sitzung);
    });
}

// The number nach goes into the query in decimal, so 120 ends the address with "&nach=120". It
// needs no Daten, unlike the two texts before it.
std::vector<modell::Nachricht> DienstKunde::NachrichtenAsync(std::string_view projekt, std::string_view fuer,
                                                             std::int64_t nach, std::stop_token stop) {
    return ListeAsync<modell::Nachricht>(
        "api/nachrichten?projekt=" + Daten(projekt) + "&fuer=" + Daten(fuer) + "&nach=" + std::to_string(nach),
        std::move(stop));
}

std::vector<modell::Befehl> DienstKunde::BefehleAsync(std::string_view rechner, std::stop_token stop) {
    return ListeAsync<modell::Befehl>("api/befehle?rechner=" + Daten(rechner), std::move(stop));
}

// The number selects the command through the path; the body holds only the new state, by name, and
// the message.
void DienstKunde::BefehlsStandAsync(std::int64_t nr, modell::BefehlsStand stand,
                                    const std::optional<std::string>& meldung, std::stop_token stop) {
    PruefeOffen();
    JsonWert objekt = JsonWert::object();
    objekt["stand"] = modell::Name(stand);
    // The key is sent even without a message, then as null. An empty but present message goes out
    // as an empty string, so the two stay distinguishable.
    objekt["meldung"] = meldung ? JsonWert(*meldung) : JsonWert(nullptr);
    LeerBeiFehler([&] { return PostJson("api/befehle/" + std::to_string(nr) + "/stand", objekt, std::move(stop)); });
}

void DienstKunde::NachrichtSendenAsync(std::string_view projekt, std::string_view von, std::string_view an,
                                       std::string_view text, std::stop_token stop) {
    PruefeOffen();
    JsonWert objekt = JsonWert::object();
    // The views are copied into strings owned by the JSON object. Daten isn't used, because these
    // values travel in the body and not in the address.
    objekt["projekt"] = std::string(projekt);
    objekt["von"] = std::string(von);
    objekt["an"] = std::string(an);
    objekt["text"] = std::string(text);
    LeerBeiFehler([&] { return PostJson("api/nachrichten", objekt, std::move(stop)); });
}

// nullopt means that the seats are not known, an empty list that this computer has none. A caller
// that acts on missing seats must check for nullopt first.
std::optional<std::vector<modell::Platz>> DienstKunde::PlaetzeAsync(std::string_view rechner, std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::optional<std::vector<modell::Platz>> {
        const auto antwort = Aufruf(Anfrage("GET", "api/plaetze?rechner=" + Daten(rechner)), std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        // The result of Eintraege is returned as it is, so a body without a usable list also ends
        // as nullopt and not as "no seats".
        return Eintraege<modell::Platz>(antwort.Inhalt);
    });
}

std::vector<modell::ChatlaufAuftrag> DienstKunde::ChatlaeufeAsync(std::string_view rechner, std::stop_token stop) {
    return ListeAsync<modell::ChatlaufAuftrag>("api/chats/auftraege?rechner=" + Daten(rechner), std::move(stop));
}

// Hands the report to Melde, as VerbrauchMeldenAsync does, and has no result the caller could
// check.
void DienstKunde::PlatzMeldenAsync(const modell::PlatzMeldung& meldung, std::stop_token stop) {
    Melde(Datensatz("POST", "api/plaetze/meldung", meldung), std::move(stop));
}

// Reads the same address as ChatStandAsync but keeps the whole list. An unsuccessful answer gives
// nullopt, not an empty list, so the clean-up can tell "no chats" from "not known".
std::optional<std::vector<modell::ReinigungsChat>> DienstKunde::ReinigungsChatsAsync(std::string_view projekt,
                                                                                     std::stop_token stop) {
    PruefeOffen();
    return LeerBeiFehler([&]() -> std::optional<std::vector<modell::ReinigungsChat>> {
        const auto antwort = Aufruf(Anfrage("GET", "api/chats?projekt=" + Daten(projekt)), std::move(stop));
        if (!antwort.Erfolg()) return std::nullopt;
        // The body is interpreted by Reinigung itself, so the rules for reading a chat entry for
        // the clean-up lie there and not in this client.
        return modell::Reinigung::ChatsAusJson(antwort.Inhalt);
    });
}

}  // namespace orvane::kunde
