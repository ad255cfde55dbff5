#include "ui/controls/Datum.h"

#include <string>

#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

namespace {
// Day number of 1 January 1970 in the count from 1 January 0001.
constexpr std::int64_t UnixTag = 719'162;

std::int64_t teileAb(std::int64_t a, std::int64_t b) { return (a >= 0 ? a : a - (b - 1)) / b; }
}  // namespace

Datum Datum::AusTicks(std::int64_t ticks, Datumsart art) {
    if (ticks < 0 || ticks > HoechsteTicks)
        throw BereichsWertFehler("Das Datum liegt nicht zwischen dem 1. Januar 0001 und dem 31. Dezember 9999.",
                                 "ticks", std::to_string(ticks));
    return Datum(ticks, art);
}

std::optional<Datum> Datum::VersucheTicks(std::int64_t ticks, Datumsart art) {
    if (ticks < 0 || ticks > HoechsteTicks) return std::nullopt;
    return Datum(ticks, art);
}

Datum Datum::Aus(int jahr, int monat, int tag, int stunde, int minute, int sekunde, Datumsart art) {
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat))
        throw BereichsWertFehler("Diesen Tag gibt es nicht.", "tag",
                                 std::to_string(jahr) + "-" + std::to_string(monat) + "-" + std::to_string(tag));
    if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59)
        throw BereichsWertFehler("Diese Uhrzeit gibt es nicht.", "stunde",
                                 std::to_string(stunde) + ":" + std::to_string(minute) + ":" + std::to_string(sekunde));
    return AusTicks(TagnummerVon(jahr, monat, tag) * TicksProTag +
                        (std::int64_t{stunde} * 3600 + std::int64_t{minute} * 60 + sekunde) * TicksProSekunde,
                    art);
}

std::optional<Datum> Datum::PlusTage(std::int64_t tage) const {
    if (tage > TageGesamt || tage < -TageGesamt) return std::nullopt;
    return VersucheTicks(ticks_ + tage * TicksProTag, art_);
}

bool Datum::IstSchaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int Datum::TageImMonat(int jahr, int monat) {
    static constexpr int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12) return 0;
    return monat == 2 && IstSchaltjahr(jahr) ? 29 : tage[monat - 1];
}

// Civil-from-days and days-from-civil over 400-year eras with March as the first month, so the
// leap day falls at the end of the shifted year.
std::int64_t Datum::TagnummerVon(int jahr, int monat, int tag) {
    const std::int64_t y = std::int64_t{jahr} - (monat <= 2 ? 1 : 0);
    const std::int64_t era = teileAb(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468 + UnixTag;
}

Datum::Tagesangabe Datum::KalenderAus(std::int64_t tagnummer) {
    if (tagnummer >= 0 && tagnummer < TageGesamt) {
        // Inside the valid range in 32-bit arithmetic (C. Neri and L. Schneider, "Euclidean affine
        // functions and their application to calendar algorithms", 2022), counting days from
        // 1 March of year 0, 306 days before 1 January 0001.
        const auto n = static_cast<std::uint32_t>(tagnummer) + 306u;
        const std::uint32_t n1 = 4 * n + 3;
        const std::uint32_t jahrhundert = n1 / 146'097;
        const std::uint32_t imJahrhundert = n1 % 146'097 / 4;
        const std::uint64_t p2 = std::uint64_t{2'939'745} * (4 * imJahrhundert + 3);
        const auto jahrImJahrhundert = static_cast<std::uint32_t>(p2 >> 32);
        const std::uint32_t tagImJahr = static_cast<std::uint32_t>(p2) / 2'939'745 / 4;
        const std::uint32_t n3 = 2141 * tagImJahr + 197'913;
        const bool januarFebruar = tagImJahr >= 306;
        return {static_cast<int>(100 * jahrhundert + jahrImJahrhundert + (januarFebruar ? 1 : 0)),
                static_cast<int>(januarFebruar ? n3 / 65'536 - 12 : n3 / 65'536), static_cast<int>(n3 % 65'536 / 2141 + 1)};
    }
    const std::int64_t z = tagnummer - UnixTag + 719'468;
    const std::int64_t era = teileAb(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (monat <= 2 ? 1 : 0)), monat, tag};
}

int Datum::WochentagVon(std::int64_t tagnummer) {
    // 1 January 0001 was a Monday.
    const std::int64_t w = (tagnummer + 1) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace orvane::ui
