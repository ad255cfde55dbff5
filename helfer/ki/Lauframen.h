#pragma once

// The error frame that the review, release and roadmap runs share. A run's own failures (invalid
// operation, invalid data, input/output, access and HTTP errors) end as one report
// `Fehlgeschlagen`; a helper stop after the running report is reported the same way before it
// passes on, so the order does not stay "running" at the service. Everything else passes on. The
// clean-up runs on every way out; the first error is the one that counts.

#include <stop_token>

#include "plattform/Fehler.h"

namespace orvane::helfer {

inline bool IstLauffehler(const plattform::Fehler& fehler) {
    return dynamic_cast<const plattform::UngueltigeOperation*>(&fehler) ||
           dynamic_cast<const plattform::UngueltigeDaten*>(&fehler) ||
           dynamic_cast<const plattform::EinAusgabeFehler*>(&fehler) ||
           dynamic_cast<const plattform::ZugriffVerweigert*>(&fehler) ||
           dynamic_cast<const plattform::HttpFehler*>(&fehler);
}

// `scheitern` gets the error and sends its report without cancellation.
template <class Laufen, class Scheitern, class Aufraeumen>
void Lauframen(Laufen&& laufen, Scheitern&& scheitern, Aufraeumen&& aufraeumen, const bool& laeuftGemeldet,
               std::stop_token stop) {
    try {
        try {
            laufen();
        } catch (const plattform::AbbruchFehler& e) {
            if (laeuftGemeldet && stop.stop_requested()) scheitern(e);
            throw;
        } catch (const plattform::Fehler& e) {
            if (!IstLauffehler(e)) throw;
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
