#pragma once

// The arithmetic of the segments of a date and time field on date values, and the splitting of a
// pattern into segments. Every date made here keeps the kind and, unless the segment is a clock
// component, the time of day of the date it started from.

#include <span>
#include <string_view>

#include "ui/controls/Datum.h"
#include "ui/controls/Segmentart.h"
#include "ui/controls/Segmentteil.h"

namespace orvane::ui {

class Segmente {
public:
    struct Spanne {
        int Min = 0;
        int Max = 0;
        bool operator==(const Spanne&) const = default;
    };
    struct Zerlegung {
        int Anzahl = 0;
        bool Uebrig = false;  // the pattern had more segments than places
    };

    // Every kind except literal text and the weekday.
    static bool IstBearbeitbar(Segmentart art);
    // Day, month number, both year kinds, both hour kinds, minute and second.
    static bool IstZahl(Segmentart art);
    static bool IstJahr(Segmentart art) { return art == Segmentart::Jahr || art == Segmentart::JahrZweistellig; }

    // Splits `muster` into at most `teile.size()` segments; consecutive literals form one.
    static Zerlegung Zerlege(std::string_view muster, std::span<Segmentteil> teile);

    // The number a segment shows: the 12-hour hour reads 0 as 12, the time of day is 1 after
    // noon; 0 for literal text and the weekday.
    static int Lies(Segmentart art, const ui::Datum& wert);
    static Spanne Bereich(Segmentart art, const ui::Datum& wert);
    // The value with one segment replaced by `zahl`, first clamped into the segment's range.
    static ui::Datum Setze(Segmentart art, const ui::Datum& wert, int zahl);
    // The value with one segment stepped: the time of day toggles, years stop at 1 and 9999,
    // every other kind wraps around its range.
    static ui::Datum Dreh(Segmentart art, const ui::Datum& wert, int schritt);
    // The day clamped to the month's length, with the kind and time of day of `wert`.
    static ui::Datum Datum(int jahr, int monat, int tag, const ui::Datum& wert);
};

}  // namespace orvane::ui
