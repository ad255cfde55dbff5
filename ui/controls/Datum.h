#pragma once

// The date value of the calendar and date-time controls: 100-nanosecond ticks from midnight of
// 1 January 0001 in the proleptic Gregorian calendar, up to the last tick of 31 December 9999,
// together with its kind. Order and equality look at the ticks only; calendar arithmetic keeps
// the kind of the date it starts from.
//
// The day-number helpers work on any year (also 0 and below, or above 9999), so week and grid
// rules can step over the ends of the valid range without overflowing.

#include <compare>
#include <cstdint>
#include <optional>

#include "ui/controls/Datumsart.h"

namespace orvane::ui {

class Datum {
public:
    static constexpr std::int64_t TicksProSekunde = 10'000'000;
    static constexpr std::int64_t TicksProTag = 86'400 * TicksProSekunde;
    // Days from 1 January 0001 to 1 January 10000.
    static constexpr std::int64_t TageGesamt = 3'652'059;
    static constexpr std::int64_t HoechsteTicks = TageGesamt * TicksProTag - 1;

    constexpr Datum() = default;

    // BereichsFehler outside the valid range.
    static Datum AusTicks(std::int64_t ticks, Datumsart art = Datumsart::Unbestimmt);
    static std::optional<Datum> VersucheTicks(std::int64_t ticks, Datumsart art = Datumsart::Unbestimmt);
    // BereichsFehler for a day that does not exist or a time outside one day.
    static Datum Aus(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
                     Datumsart art = Datumsart::Unbestimmt);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr Datumsart Art() const { return art_; }
    // Days since 1 January 0001.
    constexpr std::int64_t Tagnummer() const { return ticks_ / TicksProTag; }

    struct Tagesangabe {
        int Jahr;
        int Monat;  // 1 to 12
        int Tag;    // 1 to 31
    };
    Tagesangabe Kalender() const { return KalenderAus(Tagnummer()); }
    int Jahr() const { return Kalender().Jahr; }
    int Monat() const { return Kalender().Monat; }
    int Tag() const { return Kalender().Tag; }
    int Stunde() const { return static_cast<int>(ticks_ % TicksProTag / (3600 * TicksProSekunde)); }
    int Minute() const { return static_cast<int>(ticks_ / (60 * TicksProSekunde) % 60); }
    int Sekunde() const { return static_cast<int>(ticks_ / TicksProSekunde % 60); }
    // 0 = Sunday to 6 = Saturday.
    int Wochentag() const { return WochentagVon(Tagnummer()); }

    // The same day at midnight.
    Datum DatumsTeil() const { return Datum(ticks_ - ticks_ % TicksProTag, art_); }
    // Nothing when the result leaves the valid range.
    std::optional<Datum> PlusTage(std::int64_t tage) const;

    static bool IstSchaltjahr(int jahr);
    static int TageImMonat(int jahr, int monat);
    // The day number of a calendar day, counted from 1 January 0001 (negative before it).
    static std::int64_t TagnummerVon(int jahr, int monat, int tag);
    static Tagesangabe KalenderAus(std::int64_t tagnummer);
    static int WochentagVon(std::int64_t tagnummer);

    constexpr bool operator==(const Datum& a) const { return ticks_ == a.ticks_; }
    constexpr std::strong_ordering operator<=>(const Datum& a) const { return ticks_ <=> a.ticks_; }

private:
    constexpr Datum(std::int64_t ticks, Datumsart art) : ticks_(ticks), art_(art) {}

    std::int64_t ticks_ = 0;
    Datumsart art_ = Datumsart::Unbestimmt;
};

}  // namespace orvane::ui
