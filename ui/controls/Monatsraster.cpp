/*
 * Computes a month's day grid from day numbers. `Fuer` fixes the day number of cell 0, and `Tag`
 * and `Zelle` convert between cell and date by adding or subtracting it. `Wochennummer` picks one
 * valid day of a row and asks the format for its week.
 */
#include "ui/controls/Monatsraster.h"

#include <algorithm>

#include "ui/controls/Kalenderformat.h"
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

Monatsraster Monatsraster::Fuer(const Datum& datum, int ersterTag) {
    const Datum::Tagesangabe t = datum.Kalender();
    const std::int64_t erster = Datum::TagnummerVon(t.Jahr, t.Monat, 1);
    Monatsraster r;
    // The second modulo lifts negative input into 0 to 6: -1 gives -1 + 7 = 6.
    r.ersterTag_ = (ersterTag % 7 + 7) % 7;
    // With Monday (1) as first day, a month starting on Wednesday (3) has (3 - 1 + 7) % 7 = 2
    // leading days; one starting on Monday gets 0, which becomes 7.
    const int vorlauf = (Datum::WochentagVon(erster) - r.ersterTag_ + 7) % 7;
    r.fuehrend_ = vorlauf == 0 ? 7 : vorlauf;
    r.startTag_ = erster - r.fuehrend_;
    r.tageImMonat_ = Datum::TageImMonat(t.Jahr, t.Monat);
    r.art_ = datum.Art();
    return r;
}

std::optional<Datum> Monatsraster::Tag(int zelle) const {
    if (zelle < 0 || zelle >= Zellen) return std::nullopt;
    const std::int64_t tag = startTag_ + zelle;
    if (tag < 0 || tag >= Datum::TageGesamt) return std::nullopt;
    return Datum::AusTicks(tag * Datum::TicksProTag, art_);
}

int Monatsraster::Zelle(const Datum& datum) const {
    const std::int64_t abstand = datum.Tagnummer() - startTag_;
    return abstand < 0 || abstand >= Zellen ? -1 : static_cast<int>(abstand);
}

int Monatsraster::Wochennummer(int reihe, const std::shared_ptr<const Kalenderformat>& format) const {
    if (!format) FehltArgument("format");
    if (reihe < 0 || reihe > 5) return 0;
    int bezug = 0;
    switch (format->Zaehlung()) {
        case Wochenzaehlung::Iso: bezug = (11 - ersterTag_) % 7; break;  // Thursday's column
        case Wochenzaehlung::ErsterTag: bezug = 6; break;
        case Wochenzaehlung::ErsteVierTageWoche: bezug = 3; break;
        case Wochenzaehlung::ErsteVolleWoche: bezug = 0; break;
    }
    int erste = -1, letzte = -1;
    for (int spalte = 0; spalte < 7; ++spalte) {
        if (!Tag(reihe * 7 + spalte)) continue;
        if (erste < 0) erste = spalte;
        letzte = spalte;
    }
    if (erste < 0) return 0;
    // Clamping keeps the reference column on a valid date: in January 0001 with Sunday first, cell
    // 0 is empty, so column 0 moves to 1.
    return format->Woche(*Tag(reihe * 7 + std::clamp(bezug, erste, letzte)), ersterTag_);
}

}  // namespace orvane::ui
