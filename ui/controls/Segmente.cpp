/*
 * Splits a date pattern into typed segments and reads, sets and steps single components of a date.
 * `Zerlege` serves the layout of a field, while `Dreh` builds on `Lies`, `Bereich` and `Setze` to
 * change its value. Dates are passed in and returned by value, and no state is kept between calls.
 * Day and clock changes shift the tick count; month and year changes rebuild the date through
 * `Segmente::Datum`, which fits the day to the new month.
 */
#include "ui/controls/Segmente.h"

#include <algorithm>

#include "ui/controls/Musterzerleger.h"

namespace orvane::ui {

namespace {

constexpr std::int64_t TicksProStunde = 3600 * Datum::TicksProSekunde;
constexpr std::int64_t TicksProMinute = 60 * Datum::TicksProSekunde;

// The run length decides between number and name: `MM` is a month number, `MMM` a month name. Any
// letter not listed, `t` among them, becomes the time of day, so the splitter must deliver known
// fields only.
Segmentart artVon(char buchstabe, int anzahl) {
    switch (buchstabe) {
        case 'H': return Segmentart::Stunde;
        case 'M': return anzahl > 2 ? Segmentart::Monatsname : Segmentart::Monat;
        case 'd': return anzahl > 2 ? Segmentart::Wochentag : Segmentart::Tag;
        case 'h': return Segmentart::Stunde12;
        case 'm': return Segmentart::Minute;
        case 's': return Segmentart::Sekunde;
        case 'y': return anzahl > 2 ? Segmentart::Jahr : Segmentart::JahrZweistellig;
        default: return Segmentart::Tageszeit;
    }
}

// The changes below stay inside the day, month or year of `wert`, so the result is always valid.
Datum plus(const Datum& wert, std::int64_t ticks) { return Datum::AusTicks(wert.Ticks() + ticks, wert.Art()); }

}  // namespace

bool Segmente::IstBearbeitbar(Segmentart art) { return art != Segmentart::Festtext && art != Segmentart::Wochentag; }

bool Segmente::IstZahl(Segmentart art) {
    return IstBearbeitbar(art) && art != Segmentart::Monatsname && art != Segmentart::Tageszeit;
}

Segmente::Zerlegung Segmente::Zerlege(std::string_view muster, std::span<Segmentteil> teile) {
    Zerlegung z;
    std::size_t pos = 0;
    while (auto stueck = Musterzerleger::Naechster(muster, pos, true)) {
        const auto anfang = static_cast<std::int32_t>(stueck->Anfang);
        const auto ende = static_cast<std::int32_t>(stueck->Ende);
        // Merging comes before the check for space, so a literal can still extend the last segment
        // when all places are taken. The segments hold offsets into `muster`, not text: `dd.MM`
        // gives 0 to 2, 2 to 3 and 3 to 5. With two places the month is dropped and `Uebrig` is
        // set.
        if (!stueck->IstFeld && z.Anzahl > 0 && teile[static_cast<std::size_t>(z.Anzahl - 1)].Art == Segmentart::Festtext) {
            teile[static_cast<std::size_t>(z.Anzahl - 1)].MusterEnde = ende;
            continue;
        }
        if (static_cast<std::size_t>(z.Anzahl) >= teile.size()) {
            z.Uebrig = true;
            break;
        }
        teile[static_cast<std::size_t>(z.Anzahl++)] =
            stueck->IstFeld ? Segmentteil{artVon(stueck->Buchstabe, stueck->Anzahl), anfang, ende, stueck->Anzahl}
                            : Segmentteil{Segmentart::Festtext, anfang, ende, 0};
    }
    return z;
}

int Segmente::Lies(Segmentart art, const ui::Datum& wert) {
    switch (art) {
        case Segmentart::Tag: return wert.Tag();
        case Segmentart::Monat:
        case Segmentart::Monatsname: return wert.Monat();
        case Segmentart::JahrZweistellig:
        // Both year kinds yield the full year: 2024 reads as 2024 even for the two-digit segment.
        case Segmentart::Jahr: return wert.Jahr();
        case Segmentart::Stunde: return wert.Stunde();
        // Hours 0 and 12 both read as 12, and 15 reads as 3.
        case Segmentart::Stunde12: return wert.Stunde() % 12 == 0 ? 12 : wert.Stunde() % 12;
        case Segmentart::Minute: return wert.Minute();
        case Segmentart::Sekunde: return wert.Sekunde();
        case Segmentart::Tageszeit: return wert.Stunde() > 11 ? 1 : 0;
        default: return 0;
    }
}

Segmente::Spanne Segmente::Bereich(Segmentart art, const ui::Datum& wert) {
    switch (art) {
        // The day is the one range that depends on the date: 1 to 29 in February 2024, 1 to 28 in
        // February 2023.
        case Segmentart::Tag: {
            const auto k = wert.Kalender();
            return {1, ui::Datum::TageImMonat(k.Jahr, k.Monat)};
        }
        case Segmentart::Monat:
        case Segmentart::Monatsname: return {1, 12};
        case Segmentart::JahrZweistellig:
        case Segmentart::Jahr: return {1, 9999};
        case Segmentart::Stunde: return {0, 23};
        case Segmentart::Stunde12: return {1, 12};
        case Segmentart::Minute:
        case Segmentart::Sekunde: return {0, 59};
        case Segmentart::Tageszeit: return {0, 1};
        default: return {0, 0};
    }
}

// Inside this class a bare `Datum` is the static method, which is why the type is written
// `ui::Datum`. Month and year go through that method, so 31 January set to month 2 lands on the
// last day of February.
ui::Datum Segmente::Setze(Segmentart art, const ui::Datum& wert, int zahl) {
    const Spanne b = Bereich(art, wert);
    zahl = std::clamp(zahl, b.Min, b.Max);
    const int stunde = wert.Stunde();
    switch (art) {
        case Segmentart::Tag: return plus(wert, static_cast<std::int64_t>(zahl - wert.Tag()) * ui::Datum::TicksProTag);
        case Segmentart::Monat:
        case Segmentart::Monatsname: return Datum(wert.Jahr(), zahl, wert.Tag(), wert);
        case Segmentart::JahrZweistellig:
        case Segmentart::Jahr: return Datum(zahl, wert.Monat(), wert.Tag(), wert);
        case Segmentart::Stunde: return plus(wert, (zahl - stunde) * TicksProStunde);
        // Keeps the half of the day. At 15:00, 4 gives 4 + 12 - 15 = 1 hour forward to 16:00, and
        // 12 counts as 0 and gives 3 hours back to 12:00.
        case Segmentart::Stunde12: return plus(wert, (zahl % 12 + (stunde >= 12 ? 12 : 0) - stunde) * TicksProStunde);
        case Segmentart::Minute: return plus(wert, (zahl - wert.Minute()) * TicksProMinute);
        case Segmentart::Sekunde:
            return plus(wert, static_cast<std::int64_t>(zahl - wert.Sekunde()) * ui::Datum::TicksProSekunde);
        case Segmentart::Tageszeit:
            // Shifts by half a day only when the half really changes, so the date stays the same:
            // 9:00 becomes 21:00 and back.
            if (zahl == 1 && stunde < 12) return plus(wert, 12 * TicksProStunde);
            if (zahl == 0 && stunde >= 12) return plus(wert, -12 * TicksProStunde);
            return wert;
        default: return wert;
    }
}

ui::Datum Segmente::Dreh(Segmentart art, const ui::Datum& wert, int schritt) {
    if (!IstBearbeitbar(art)) return wert;
    const int jetzt = Lies(art, wert);
    // Toggles whatever the size or sign of `schritt`.
    if (art == Segmentart::Tageszeit) return Setze(art, wert, 1 - jetzt);
    const Spanne b = Bereich(art, wert);
    // Wide enough for any step, so a step of the largest int cannot overflow.
    const std::int64_t neu = static_cast<std::int64_t>(jetzt) + schritt;
    if (IstJahr(art)) {
        // A year step that would leave the range is dropped whole: 9998 plus 5 stays 9998.
        if (neu < b.Min || neu > b.Max) return wert;
        return Setze(art, wert, static_cast<int>(neu));
    }
    // Wrapping lands on the opposite end and does not carry the excess: minute 58 plus 5 gives 0,
    // not 3. No larger unit changes either, so 11:00 plus one on the 12-hour segment gives 0:00 of
    // the same day.
    if (neu > b.Max) return Setze(art, wert, b.Min);
    if (neu < b.Min) return Setze(art, wert, b.Max);
    return Setze(art, wert, static_cast<int>(neu));
}

ui::Datum Segmente::Datum(int jahr, int monat, int tag, const ui::Datum& wert) {
    // Year and month are not clamped here, so callers must pass valid ones; just the day is
    // fitted.
    const int tage = ui::Datum::TageImMonat(jahr, monat);
    const auto mitternacht = ui::Datum::Aus(jahr, monat, std::clamp(tag, 1, tage), 0, 0, 0, wert.Art());
    // The remainder of the ticks carries the whole time of day over, including fractions of a
    // second.
    return ui::Datum::AusTicks(mitternacht.Ticks() + wert.Ticks() % ui::Datum::TicksProTag, wert.Art());
}

}  // namespace orvane::ui
