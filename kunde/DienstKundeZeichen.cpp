// The agent event batch: one POST per batch through the call client. The answer tells the event
// buffer whether to drop the events (accepted, or refused for good) or keep them for the next tick.

#include "kunde/DienstKunde.h"
#include "modell/ModellJson.h"

namespace orvane::kunde {

int DienstKunde::SendeAsync(const StapelAus& stapel, std::stop_token stop) {
    PruefeOffen();
    // Serialising happens outside the catch below: a batch that cannot be written is a fault of
    // the caller, not of the service.
    auto inhalt = modell::ModellJson::Schreibe(stapel);
    try {
        const auto antwort =
            Aufruf(Anfrage("POST", "api/zeichen", std::move(inhalt), "application/json; charset=utf-8"), std::move(stop));
        if (antwort.Erfolg()) return SendeAngenommen;
        if (antwort.Status == 400 || antwort.Status == 404) return SendeAbgelehnt;
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    }
    return SendeGescheitert;
}

}  // namespace orvane::kunde
