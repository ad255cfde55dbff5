/*
 * Pure functions that adjust a proposed date against its neighbours and return the result, storing
 * nothing. Comparisons use date parts, so a time of day cannot push a date over a limit.
 */
#include "ui/controls/Kalenderregeln.h"

#include <string>

#include "plattform/Fehler.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

std::optional<Datum> Kalenderregeln::KoerziereStart(const std::optional<Datum>& start,
                                                    const std::optional<Datum>& fruehesteAuswahl) {
    if (!start) return std::nullopt;
    const Datum s = start->DatumsTeil();
    if (fruehesteAuswahl && fruehesteAuswahl->DatumsTeil() < s) return fruehesteAuswahl->DatumsTeil();
    return s;
}

std::optional<Datum> Kalenderregeln::KoerziereEnde(const std::optional<Datum>& ende, const std::optional<Datum>& start,
                                                   const std::optional<Datum>& spaetesteAuswahl) {
    if (!ende) return std::nullopt;
    const Datum e = ende->DatumsTeil();
    // Tested before the start, because the first match returns: with end 5, start 10 and latest
    // selection 20, the result is 20, not 10.
    if (spaetesteAuswahl && e < spaetesteAuswahl->DatumsTeil()) return spaetesteAuswahl->DatumsTeil();
    if (start && e < start->DatumsTeil()) return start->DatumsTeil();
    return e;
}

Datum Kalenderregeln::KoerziereAnzeige(const Datum& anzeige, const std::optional<Datum>& start,
                                       const std::optional<Datum>& ende) {
    const Datum a = anzeige.DatumsTeil();
    // If the limits cross, the start wins: display 7 with start 10 and end 5 gives 10.
    if (start && a < start->DatumsTeil()) return start->DatumsTeil();
    if (ende && ende->DatumsTeil() < a) return ende->DatumsTeil();
    return a;
}

void Kalenderregeln::MeldeUeberlauf(std::optional<std::string_view> meldung) {
    const plattform::UngueltigeOperation fehler(
        meldung ? std::string(*meldung) : std::string("Operation is not valid due to the current state of the object."));
    // The exception pointer holds its own copy, so it can outlive the local `fehler`.
    Anwendung::MeldeAusnahme(std::make_exception_ptr(fehler));
}

}  // namespace orvane::ui
