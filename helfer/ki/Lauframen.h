#pragma once

// The error frame that the AI, capability, branch-sending, review, release and roadmap runs share. A run's own failures (by
// default invalid operation, invalid data, input/output, access and HTTP errors) end as one report
// `Fehlgeschlagen`; a helper stop after the running report is reported the same way before it
// passes on, so the order does not stay "running" at the service. Everything else passes on. The
// clean-up runs on every way out; the first error is the one that counts.

#include <stop_token>

#include "plattform/Fehler.h"

namespace orvane::helfer {

// The failure kinds a run reports as its own; the frame below takes the set as a parameter.
template <class... Arten>
struct Lauffehler {
    static bool Ist(const plattform::Fehler& fehler) { return (... || dynamic_cast<const Arten*>(&fehler)); }
};
using StandardLauffehler = Lauffehler<plattform::UngueltigeOperation, plattform::UngueltigeDaten,
                                      plattform::EinAusgabeFehler, plattform::ZugriffVerweigert, plattform::HttpFehler>;

// `scheitern` gets the error and sends its report without cancellation.
template <class Arten = StandardLauffehler, class Laufen, class Scheitern, class Aufraeumen>
void Lauframen(Laufen&& laufen, Scheitern&& scheitern, Aufraeumen&& aufraeumen, const bool& laeuftGemeldet,
               std::stop_token stop) {
    try {
        try {
            laufen();
        } catch (const plattform::AbbruchFehler& e) {
            if (laeuftGemeldet && stop.stop_requested()) scheitern(e);
            throw;
        } catch (const plattform::Fehler& e) {
            if (!Arten::Ist(e)) throw;
            scheitern(e);
        }
    } catch (...) {
        try {
            aufraeumen();
        } catch (...) {
        }
        throw;
    }
    aufraeumen();
}

}  // namespace orvane::helfer
