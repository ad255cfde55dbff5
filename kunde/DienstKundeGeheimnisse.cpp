// The keys and transfer states of the end-to-end secret transfer: this computer publishes its
// public keys, reads those of all computers, lists the transfers that concern it and reports
// the outcome of one. The encrypted packages travel through DienstKundeTransfers.cpp. All go
// through the call client.

#include <string>
#include <utility>

#include "kunde/DienstKunde.h"

namespace orvane::kunde {

void DienstKunde::RechnerSchluesselMeldenAsync(const modell::RechnerSchluessel& schluessel, std::stop_token stop) {
    // A lost publication is sent again by the next key round.
    Melde(Datensatz("PUT", "api/rechnerschluessel/" + Segment(schluessel.Rechner), schluessel), std::move(stop));
}

std::vector<modell::RechnerSchluessel> DienstKunde::RechnerSchluesselAsync(std::stop_token stop) {
    return ListeAsync<modell::RechnerSchluessel>("api/rechnerschluessel", std::move(stop));
}

std::vector<modell::Geheimnis> DienstKunde::GeheimnisseAsync(const std::optional<std::string>& an,
                                                             const std::optional<std::string>& von,
                                                             std::stop_token stop) {
    // The addressee first, the reverse of the store's transfer list.
    return ListeAsync<modell::Geheimnis>(MitAbfrage("api/geheimnisse", {{"an", an}, {"von", von}}), std::move(stop));
}

std::optional<std::string> DienstKunde::MeldenAsync(std::string_view id, const modell::GeheimnisMeldung& meldung,
                                                    std::stop_token stop) {
    PruefeOffen();
    return TextBeiFehler([&]() -> std::optional<std::string> {
        const auto antwort = Aufruf(Datensatz("POST", "api/geheimnisse/" + Segment(id) + "/meldung", meldung), stop);
        if (antwort.Erfolg()) return std::nullopt;
        return GeheimnisFehlertext(antwort.Status, antwort.Inhalt);
    });
}

}  // namespace orvane::kunde
