/*
 * Fixes the text forms of DatumZeit, Dauer and Uhrzeit in both directions. Fractions are counted
 * in ticks of 100 nanoseconds and offsets in minutes. Reading is strict, and rejected text raises
 * FormatFehler.
 */
#include "plattform/Zeit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "plattform/Fehler.h"

namespace orvane::plattform {

TEST(Zeit, WritesIsoWithOffsetNeverZ) {
    EXPECT_EQ(DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60).Iso(), "2026-04-01T14:05:09+01:00");
    // 1,000,000 ticks are a tenth of a second; trailing zeros go, while the single tick below
    // needs all seven digits.
    EXPECT_EQ(DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 1'000'000, 0).Iso(), "2026-04-01T14:05:09.1+00:00");
    EXPECT_EQ(DatumZeit::Aus(2026, 4, 1, 0, 0, 0, 1, -330).Iso(), "2026-04-01T00:00:00.0000001-05:30");
    EXPECT_EQ(DatumZeit().Iso(), "0001-01-01T00:00:00+00:00");
    EXPECT_EQ(DatumZeit::Aus(9999, 12, 31, 23, 59, 59).Iso(), "9999-12-31T23:59:59+00:00");
    EXPECT_EQ(DatumZeit::Aus(2024, 2, 29, 12).Gedruckt(), "02/29/2024 12:00:00 +00:00");
    EXPECT_EQ(DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60).Gedruckt(), "04/01/2026 14:05:09 +01:00");
    EXPECT_EQ(DatumZeit::AusUnixSekunden(0).Iso(), "1970-01-01T00:00:00+00:00");
}

TEST(Zeit, ReadsIsoForms) {
    auto a = DatumZeit::LiesIso("2026-04-01T14:00:00+01:00");
    auto b = DatumZeit::LiesIso("2026-04-01T13:00Z");
    // Equality compares the instant, not the fields: 14:00 at +01:00 is 13:00 UTC. Each value
    // still keeps the hour and offset it was written with.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.VersatzMinuten(), 60);
    EXPECT_EQ(a.Stunde(), 14);
    EXPECT_EQ(b.Stunde(), 13);
    EXPECT_EQ(DatumZeit::LiesIso("2026-04-01T13:00:00.1234567Z").BruchTicks(), 1234567);
    for (const char* falsch : {"2026-04-01T13:00:00.12345678Z", "2026-02-30", "2026-4-01", "2026-04-01T24:00",
                               "2026-04-01T13:00+15:00", "2026-04-01 13:00", "", "2026-04-01T13:00:00Zx"})
        EXPECT_THROW(DatumZeit::LiesIso(falsch), FormatFehler) << falsch;
}

TEST(Zeit, TextWithoutOffsetTakesTheLocalOffset) {
    const char* alt = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string gemerkt = alt ? alt : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the changed TZ; the second call does the same after the restore.
    tzset();
    auto sommer = DatumZeit::LiesIso("2026-07-01T12:00:00");
    auto winter = DatumZeit::LiesIso("2026-01-01");
    if (alt) setenv("TZ", gemerkt.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(sommer.VersatzMinuten(), 120);
    EXPECT_EQ(sommer.Stunde(), 12);
    // A date alone means local midnight, with the offset valid on that day: 60 minutes in winter
    // against 120 in July.
    EXPECT_EQ(winter.VersatzMinuten(), 60);
    EXPECT_EQ(winter.Iso(), "2026-01-01T00:00:00+01:00");
}

TEST(Zeit, DurationsAndTimesOfDay) {
    // 90061 seconds are 86400 + 3600 + 60 + 1, hence one day, then 01:01:01.
    EXPECT_EQ(Dauer(std::chrono::seconds(90061)).Iso(), "1.01:01:01");
    // Unlike the date's form, a duration's fraction keeps all seven digits when written; reading
    // accepts fewer.
    EXPECT_EQ(Dauer(std::chrono::milliseconds(-1500)).Iso(), "-00:00:01.5000000");
    EXPECT_EQ(Dauer::LiesIso("1.01:01:01"), Dauer(std::chrono::seconds(90061)));
    EXPECT_EQ(Dauer::LiesIso("-00:00:01.5"), Dauer(std::chrono::milliseconds(-1500)));
    EXPECT_THROW(Dauer::LiesIso("00:61:00"), FormatFehler);
    // The widest spans that 64-bit ticks hold; one day more does not fit and must not wrap.
    EXPECT_EQ(Dauer::LiesIso("10675199.02:48:05.4775807").AlleTicks(), INT64_MAX);
    // The negative end reaches one tick further than the positive one, so a reader that builds the
    // positive amount first and then negates it would overflow here.
    EXPECT_EQ(Dauer::LiesIso("-10675199.02:48:05.4775808").AlleTicks(), INT64_MIN);
    EXPECT_THROW(Dauer::LiesIso("10675199.02:48:05.4775808"), FormatFehler);
    EXPECT_THROW(Dauer::LiesIso("99999999.23:59:59"), FormatFehler);
    EXPECT_EQ(Uhrzeit::Aus(7, 5, 30).Gedruckt(), "07:05");
    // 2,500,000 ticks are a quarter of a second; Iso keeps seconds and fraction, which Gedruckt
    // leaves out.
    EXPECT_EQ(Uhrzeit::Aus(7, 5, 30, 2'500'000).Iso(), "07:05:30.25");
    EXPECT_EQ(Uhrzeit::LiesIso("23:59"), Uhrzeit::Aus(23, 59));
    EXPECT_THROW(Uhrzeit::LiesIso("24:00:00"), FormatFehler);
}

}  // namespace orvane::plattform
