/*
 * Turns the supervisor's report into the service's record and sends it on, returning the service's
 * result unchanged.
 */
#include "waechter/SteuerhofQuelle.h"

namespace orvane::waechter {

bool SteuerhofQuelle::BerichtAsync(const modell::Starterbericht& b, std::stop_token stop) {
    // The report has no computer name, so `Rechner` comes from this object, and its `Starter` goes
    // out as `Waechter`. `Zeit` is left at its empty value here. Designated initializers must
    // follow the order in which the record declares its fields.
    return dienst_.BerichtAsync(modell::FassungsBericht{.Rechner = rechner_,
                                                        .Rid = b.Rid,
                                                        .Aktiv = b.Aktiv,
                                                        .Vorher = b.Vorher,
                                                        .Probe = b.Probe,
                                                        .Gesund = b.Gesund,
                                                        .Installiert = b.Installiert,
                                                        .Gesperrt = b.Gesperrt,
                                                        .Waechter = b.Starter,
                                                        .Meldung = b.Meldung,
                                                        .Protokoll = b.Protokoll,
                                                        .Zeit = {}},
                                stop);
}

}  // namespace orvane::waechter
