#pragma once

// Date-times with offset, durations and times of day, counted in 100-nanosecond ticks as the
// system's peers count them. Their ISO 8601 JSON forms and their printed forms live here once.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::plattform {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A signed span of time.
class Dauer {
public:
    constexpr Dauer() = default;
    template <class Rep, class Period>
    constexpr Dauer(std::chrono::duration<Rep, Period> d)  // NOLINT: implicit on purpose
        : ticks_(std::chrono::duration_cast<Ticks>(d).count()) {}
    static constexpr Dauer AusTicks(std::int64_t ticks) { return Dauer(Ticks(ticks)); }

    constexpr std::int64_t AlleTicks() const { return ticks_; }
    constexpr Ticks Spanne() const { return Ticks(ticks_); }
    constexpr double Sekunden() const { return static_cast<double>(ticks_) / 1e7; }

    // [-][d.]hh:mm:ss[.fffffff]: seven fraction digits when the fraction is not zero.
    std::string Iso() const;
    std::string Gedruckt() const { return Iso(); }
    static Dauer LiesIso(std::string_view text);  // FormatFehler on bad text

    constexpr auto operator<=>(const Dauer&) const = default;
    constexpr Dauer operator-() const { return AusTicks(-ticks_); }
    constexpr Dauer operator+(Dauer d) const { return AusTicks(ticks_ + d.ticks_); }
    constexpr Dauer operator-(Dauer d) const { return AusTicks(ticks_ - d.ticks_); }

private:
    std::int64_t ticks_ = 0;
};

// Hours, minutes, seconds and fraction of a day.
class Uhrzeit {
public:
    constexpr Uhrzeit() = default;
    static Uhrzeit Aus(int stunde, int minute, int sekunde = 0, std::int64_t bruchTicks = 0);
    static Uhrzeit AusTicks(std::int64_t ticks);  // ArgumentFehler outside one day

    constexpr std::int64_t AlleTicks() const { return ticks_; }
    int Stunde() const;
    int Minute() const;
    int Sekunde() const;

    // HH:mm:ss with the fraction only when it is not zero, trailing zeros dropped.
    std::string Iso() const;
    // HH:mm.
    std::string Gedruckt() const;
    static Uhrzeit LiesIso(std::string_view text);

    constexpr auto operator<=>(const Uhrzeit&) const = default;

private:
    std::int64_t ticks_ = 0;
};

// An instant together with the offset from UTC, in whole minutes, at which it was given.
// Equality and order look at the instant only; the offset only changes how it is written.
class DatumZeit {
public:
    // The zero value is the first instant of year 1 at offset zero.
    constexpr DatumZeit() = default;

    static DatumZeit AusUtcTicks(std::int64_t utcTicks, int versatzMinuten = 0);
    static DatumZeit AusZeitpunkt(std::chrono::system_clock::time_point zeitpunkt, int versatzMinuten = 0);
    // The instant shown by this clock time at this offset.
    static DatumZeit Aus(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
                         std::int64_t bruchTicks = 0, int versatzMinuten = 0);
    static DatumZeit AusUnixSekunden(std::int64_t sekunden, int versatzMinuten = 0);

    std::int64_t UtcTicks() const { return utcTicks_; }
    int VersatzMinuten() const { return versatz_; }
    std::chrono::system_clock::time_point Zeitpunkt() const;
    std::int64_t UnixSekunden() const;
    DatumZeit MitVersatz(int versatzMinuten) const { return AusUtcTicks(utcTicks_, versatzMinuten); }
    DatumZeit Utc() const { return MitVersatz(0); }
    // The same instant at the local offset of this computer at that instant.
    DatumZeit Lokal() const;

    // Clock time at the own offset.
    int Jahr() const;
    int Monat() const;
    int Tag() const;
    int Stunde() const;
    int Minute() const;
    int Sekunde() const;
    std::int64_t BruchTicks() const;
    int Wochentag() const;  // 0 = Sunday

    // yyyy-MM-ddTHH:mm:ss[.fraction]+hh:mm, fraction only when not zero without trailing zeros;
    // an offset of zero is written +00:00.
    std::string Iso() const;
    // MM/dd/yyyy HH:mm:ss +hh:mm.
    std::string Gedruckt() const;
    // A date alone, or a date with time (minutes, optional seconds and up to seven fraction
    // digits) and an optional offset (Z or ±hh:mm); without an offset the local offset applies.
    static DatumZeit LiesIso(std::string_view text);  // FormatFehler on bad text
    static std::optional<DatumZeit> VersucheIso(std::string_view text);

    bool operator==(const DatumZeit& a) const { return utcTicks_ == a.utcTicks_; }
    std::strong_ordering operator<=>(const DatumZeit& a) const { return utcTicks_ <=> a.utcTicks_; }
    DatumZeit operator+(Dauer d) const { return AusUtcTicks(utcTicks_ + d.AlleTicks(), versatz_); }
    DatumZeit operator-(Dauer d) const { return AusUtcTicks(utcTicks_ - d.AlleTicks(), versatz_); }
    Dauer operator-(const DatumZeit& a) const { return Dauer::AusTicks(utcTicks_ - a.utcTicks_); }

private:
    std::int64_t LokaleTicks() const { return utcTicks_ + std::int64_t{versatz_} * 600'000'000; }

    std::int64_t utcTicks_ = 0;
    std::int16_t versatz_ = 0;
};

// The offset of this computer's local time from UTC at an instant, in minutes.
int LokalerVersatz(std::int64_t utcTicks);

}  // namespace orvane::plattform
