/*
 * Converts between calendar fields, ISO text and 64-bit tick counts. Date-times are held as UTC
 * ticks from year 1 plus an offset, and the clock fields are computed from their sum on demand.
 * The parsers share the Leser cursor, check their fields and then hand one tick count to a
 * factory. AusUtcTicks and Uhrzeit::AusTicks are where the range rules are enforced, so new ways
 * to build a value should end there too. Nothing is shared between calls; only LokalerVersatz
 * depends on the computer's time zone.
 */
#include "plattform/Zeit.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "plattform/Fehler.h"

namespace orvane::plattform {

namespace {

constexpr std::int64_t TicksProSekunde = 10'000'000;
constexpr std::int64_t TicksProMinute = 60 * TicksProSekunde;
constexpr std::int64_t TicksProStunde = 60 * TicksProMinute;
constexpr std::int64_t TicksProTag = 24 * TicksProStunde;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixAnfang = 621'355'968'000'000'000;
// Ticks from 0001-01-01 to 10000-01-01.
constexpr std::int64_t GroessteTicks = 3'155'378'976'000'000'000;
constexpr int GroessterVersatz = 14 * 60;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant, "chrono-Compatible Low-Level
// Date Algorithms").
std::int64_t TageAusDatum(std::int64_t j, unsigned m, unsigned t) {
    // January and February count as months of the year before, so that a year starts in March and
    // the leap day falls at its end. 2000-03-01 is day 0 of era 5, which gives 5 * 146097 - 719468
    // = 11017.
    j -= m <= 2;
    // Integer division rounds towards zero; taking off 399 first makes it round down for negative
    // years, so that jahrInAra stays within 0 to 399.
    const std::int64_t ara = (j >= 0 ? j : j - 399) / 400;
    const auto jahrInAra = static_cast<unsigned>(j - ara * 400);
    // From March on, five months span 153 days, which this formula spreads over the month lengths.
    // For 1 May it gives (153 * 2 + 2) / 5 = 61, the days of March and April.
    const unsigned tagImJahr = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + t - 1;
    const unsigned tagInAra = jahrInAra * 365 + jahrInAra / 4 - jahrInAra / 100 + tagImJahr;
    return ara * 146097 + static_cast<std::int64_t>(tagInAra) - 719468;
}

struct Datum {
    int Jahr;
    int Monat;
    int Tag;
};

// Inverse of TageAusDatum, working on the same years that start in March.
Datum DatumAusTagen(std::int64_t z) {
    z += 719468;
    const std::int64_t ara = (z >= 0 ? z : z - 146096) / 146097;
    const auto tagInAra = static_cast<unsigned>(z - ara * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year outside
    // the era.
    const unsigned jahrInAra = (tagInAra - tagInAra / 1460 + tagInAra / 36524 - tagInAra / 146096) / 365;
    const std::int64_t j = static_cast<std::int64_t>(jahrInAra) + ara * 400;
    const unsigned tagImJahr = tagInAra - (365 * jahrInAra + jahrInAra / 4 - jahrInAra / 100);
    // Turns the day of the year back into a month counted from March: day 60 gives 302 / 153 = 1,
    // April, and day 61 gives 307 / 153 = 2, May.
    const unsigned mp = (5 * tagImJahr + 2) / 153;
    const unsigned t = tagImJahr - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted in the year before, so they get their calendar year back
    // here.
    return {static_cast<int>(j + (m <= 2)), static_cast<int>(m), static_cast<int>(t)};
}

int TageImMonat(int jahr, int monat) {
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    // The month must already be within 1 to 12, as it indexes the table. Both callers test it
    // earlier in the same condition and rely on short-circuiting. 2000 is a leap year, 1900 is
    // not.
    return monat == 2 && schalt ? 29 : tage[monat - 1];
}

// The calendar date of a non-negative tick count.
Datum KalenderDatum(std::int64_t ticks) { return DatumAusTagen(ticks / TicksProTag - UnixAnfang / TicksProTag); }

std::int64_t TicksAusDatum(int jahr, int monat, int tag) {
    return (TageAusDatum(jahr, static_cast<unsigned>(monat), static_cast<unsigned>(tag)) * TicksProTag) + UnixAnfang;
}

// Writes the last two decimal digits only and expects a value that is not negative, since a
// negative remainder would not give a digit.
void ZweiZiffern(std::string& aus, int wert) {
    aus.push_back(static_cast<char>('0' + wert / 10 % 10));
    aus.push_back(static_cast<char>('0' + wert % 10));
}

void Uhrzeitteil(std::string& aus, int stunde, int minute, int sekunde) {
    ZweiZiffern(aus, stunde);
    aus.push_back(':');
    ZweiZiffern(aus, minute);
    aus.push_back(':');
    ZweiZiffern(aus, sekunde);
}

void Versatz(std::string& aus, int minuten) {
    // The sign is written before the split because hours alone can lose it: -30 minutes has 0
    // hours and must still read "-00:30".
    aus.push_back(minuten < 0 ? '-' : '+');
    if (minuten < 0) minuten = -minuten;
    ZweiZiffern(aus, minuten / 60);
    aus.push_back(':');
    ZweiZiffern(aus, minuten % 60);
}

// The fraction of a second as up to seven digits without trailing zeros, after a point.
void BruchOhneNullen(std::string& aus, std::int64_t bruch) {
    // Also guards the loop below, which needs at least one digit other than zero to stop at.
    if (bruch == 0) return;
    char ziffern[24];
    // The leading zeros carry the place value: 500000 ticks become "0500000" and, once trimmed,
    // ".05".
    std::snprintf(ziffern, sizeof ziffern, "%07lld", static_cast<long long>(bruch));
    std::string_view z(ziffern, 7);
    while (z.back() == '0') z.remove_suffix(1);
    aus.push_back('.');
    aus.append(z);
}

// A small cursor over ISO text; every reader fails with the same FormatFehler.
class Leser {
public:
    // Both arguments are kept as views, so the text must outlive the cursor. The word in art is
    // only used in the error message.
    Leser(std::string_view text, const char* art) : text_(text), art_(art) {}

    [[noreturn]] void Fehlerhaft() const {
        throw FormatFehler(std::string("Ungültige ") + art_ + ": \"" + std::string(text_) + "\".");
    }
    bool AmEnde() const { return pos_ == text_.size(); }
    bool Ist(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Nimm(char c) {
        if (!Ist(c)) return false;
        ++pos_;
        return true;
    }
    void Erwarte(char c) {
        if (!Nimm(c)) Fehlerhaft();
    }
    // Takes digits greedily up to the upper limit and fails below the lower one. A surplus digit
    // stays unread and makes the next Erwarte or the final AmEnde check fail. The callers ask for
    // at most eight digits, so the value cannot overflow.
    std::int64_t Ziffern(std::size_t mindestens, std::size_t hoechstens, std::size_t* gelesen = nullptr) {
        std::int64_t wert = 0;
        std::size_t n = 0;
        while (n < hoechstens && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            wert = wert * 10 + (text_[pos_] - '0');
            ++pos_, ++n;
        }
        if (n < mindestens) Fehlerhaft();
        if (gelesen) *gelesen = n;
        return wert;
    }
    // A fraction after the point: 1 to 7 digits as ticks.
    std::int64_t Bruch() {
        std::size_t n = 0;
        std::int64_t wert = Ziffern(1, 7, &n);
        // Scales short fractions up to ticks: "5" is half a second and becomes 5000000, while
        // "0000001" stays 1.
        for (; n < 7; ++n) wert *= 10;
        return wert;
    }

private:
    std::string_view text_;
    const char* art_;
    std::size_t pos_ = 0;
};

}  // namespace

// ---- Dauer ----

std::string Dauer::Iso() const {
    std::string aus;
    // The most negative tick count has no positive counterpart; it is out of any real range.
    std::uint64_t rest = ticks_ < 0 ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) aus.push_back('-');
    auto tage = rest / TicksProTag;
    rest %= TicksProTag;
    if (tage > 0) aus += std::to_string(tage) + ".";
    ZweiZiffern(aus, static_cast<int>(rest / TicksProStunde));
    aus.push_back(':');
    ZweiZiffern(aus, static_cast<int>(rest / TicksProMinute % 60));
    aus.push_back(':');
    ZweiZiffern(aus, static_cast<int>(rest / TicksProSekunde % 60));
    // Unlike BruchOhneNullen, this keeps trailing zeros: one and a half seconds are written
    // "00:00:01.5000000".
    if (auto bruch = rest % TicksProSekunde; bruch != 0) {
        char ziffern[24];
        std::snprintf(ziffern, sizeof ziffern, ".%07llu", static_cast<unsigned long long>(bruch));
        aus += ziffern;
    }
    return aus;
}

Dauer Dauer::LiesIso(std::string_view text) {
    Leser l(text, "Zeitspanne");
    bool negativ = l.Nimm('-');
    std::size_t n = 0;
    // Whether this number means days or hours shows only at the next character. "1.02:03:04" has
    // one day and two hours, "02:03:04" has no days, and "100:00:00" is refused because hours take
    // at most two digits.
    std::int64_t erstes = l.Ziffern(1, 8, &n);
    std::int64_t tage = 0, stunden = erstes;
    if (l.Nimm('.')) {
        tage = erstes;
        stunden = l.Ziffern(1, 2);
    } else if (n > 2) {
        l.Fehlerhaft();
    }
    l.Erwarte(':');
    std::int64_t minuten = l.Ziffern(2, 2);
    l.Erwarte(':');
    std::int64_t sekunden = l.Ziffern(2, 2);
    std::int64_t bruch = l.Nimm('.') ? l.Bruch() : 0;
    // Eight day digits reach past what 64-bit ticks hold; such a span is no valid text either.
    constexpr std::int64_t HoechsteTage = std::numeric_limits<std::int64_t>::max() / TicksProTag;
    // The day limit, 10675199, keeps the multiplication below from overflowing, so it has to be
    // tested first.
    if (!l.AmEnde() || tage > HoechsteTage || stunden > 23 || minuten > 59 || sekunden > 59) l.Fehlerhaft();
    // Each part fits a signed 64-bit number but the sum may not, so it is formed unsigned and
    // compared with the limit afterwards.
    const auto betrag = static_cast<std::uint64_t>(tage * TicksProTag) +
                        static_cast<std::uint64_t>(stunden * TicksProStunde + minuten * TicksProMinute +
                                                   sekunden * TicksProSekunde + bruch);
    // Negative spans reach one tick further than positive ones, so "-10675199.02:48:05.4775808" is
    // still valid.
    const auto grenze = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negativ ? 1 : 0);
    if (betrag > grenze) l.Fehlerhaft();
    // An amount equal to the limit has no positive signed counterpart to negate, so the minimum is
    // returned directly.
    if (negativ) return AusTicks(betrag == grenze ? std::numeric_limits<std::int64_t>::min()
                                                  : -static_cast<std::int64_t>(betrag));
    return AusTicks(static_cast<std::int64_t>(betrag));
}

// ---- Uhrzeit ----

Uhrzeit Uhrzeit::Aus(int stunde, int minute, int sekunde, std::int64_t bruchTicks) {
    // Seconds stop at 59, so a leap second written as 60 is refused.
    if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59 ||
        bruchTicks < 0 || bruchTicks >= TicksProSekunde)
        throw ArgumentFehler("Ungültige Uhrzeit.");
    return AusTicks(stunde * TicksProStunde + minute * TicksProMinute + sekunde * TicksProSekunde + bruchTicks);
}

// Aus and LiesIso both end here, which keeps the count between zero and one tick less than a day.
// Stunde relies on that and needs no modulo.
Uhrzeit Uhrzeit::AusTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks >= TicksProTag) throw ArgumentFehler("Ungültige Uhrzeit.");
    Uhrzeit u;
    u.ticks_ = ticks;
    return u;
}

int Uhrzeit::Stunde() const { return static_cast<int>(ticks_ / TicksProStunde); }
int Uhrzeit::Minute() const { return static_cast<int>(ticks_ / TicksProMinute % 60); }
int Uhrzeit::Sekunde() const { return static_cast<int>(ticks_ / TicksProSekunde % 60); }

std::string Uhrzeit::Iso() const {
    std::string aus;
    Uhrzeitteil(aus, Stunde(), Minute(), Sekunde());
    BruchOhneNullen(aus, ticks_ % TicksProSekunde);
    return aus;
}

// Seconds are cut off, not rounded: 23:59:59 prints as "23:59".
std::string Uhrzeit::Gedruckt() const {
    std::string aus;
    ZweiZiffern(aus, Stunde());
    aus.push_back(':');
    ZweiZiffern(aus, Minute());
    return aus;
}

Uhrzeit Uhrzeit::LiesIso(std::string_view text) {
    Leser l(text, "Uhrzeit");
    auto stunde = l.Ziffern(2, 2);
    l.Erwarte(':');
    auto minute = l.Ziffern(2, 2);
    std::int64_t sekunde = 0, bruch = 0;
    // A fraction is accepted only after seconds; in "12:30.5" the point stays unread and the
    // AmEnde check refuses the text.
    if (l.Nimm(':')) {
        sekunde = l.Ziffern(2, 2);
        if (l.Nimm('.')) bruch = l.Bruch();
    }
    if (!l.AmEnde() || stunde > 23 || minute > 59 || sekunde > 59) l.Fehlerhaft();
    return AusTicks(stunde * TicksProStunde + minute * TicksProMinute + sekunde * TicksProSekunde + bruch);
}

// ---- DatumZeit ----

DatumZeit DatumZeit::AusUtcTicks(std::int64_t utcTicks, int versatzMinuten) {
    // With the offset held to 840 minutes either way, the cast to 16 bits below cannot lose
    // anything.
    if (versatzMinuten < -GroessterVersatz || versatzMinuten > GroessterVersatz)
        throw ArgumentFehler("Der Versatz muss zwischen -14:00 und +14:00 liegen.");
    std::int64_t lokal = utcTicks + std::int64_t{versatzMinuten} * TicksProMinute;
    // Both the UTC count and the shifted one must be in range, because the calendar methods work
    // on the shifted one and expect it not to be negative. 0001-01-01 00:30 at +01:00 is refused,
    // as its UTC instant falls before year 1.
    if (utcTicks < 0 || utcTicks >= GroessteTicks || lokal < 0 || lokal >= GroessteTicks)
        throw ArgumentFehler("Der Zeitpunkt liegt außerhalb der Jahre 1 bis 9999.");
    DatumZeit d;
    d.utcTicks_ = utcTicks;
    d.versatz_ = static_cast<std::int16_t>(versatzMinuten);
    return d;
}

DatumZeit DatumZeit::AusZeitpunkt(std::chrono::system_clock::time_point zeitpunkt, int versatzMinuten) {
    auto ticks = std::chrono::duration_cast<Ticks>(zeitpunkt.time_since_epoch()).count();
    return AusUtcTicks(ticks + UnixAnfang, versatzMinuten);
}

DatumZeit DatumZeit::AusUnixSekunden(std::int64_t sekunden, int versatzMinuten) {
    return AusUtcTicks(sekunden * TicksProSekunde + UnixAnfang, versatzMinuten);
}

DatumZeit DatumZeit::Aus(int jahr, int monat, int tag, int stunde, int minute, int sekunde,
                         std::int64_t bruchTicks, int versatzMinuten) {
    // The month is tested before TageImMonat is called, which would otherwise read outside its
    // table.
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat))
        throw ArgumentFehler("Ungültiges Datum.");
    auto uhr = Uhrzeit::Aus(stunde, minute, sekunde, bruchTicks);
    std::int64_t lokal = TicksAusDatum(jahr, monat, tag) + uhr.AlleTicks();
    // Clock time minus offset gives UTC: 12:00 at +02:00 is stored as 10:00.
    return AusUtcTicks(lokal - std::int64_t{versatzMinuten} * TicksProMinute, versatzMinuten);
}

std::chrono::system_clock::time_point DatumZeit::Zeitpunkt() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(utcTicks_ - UnixAnfang)));
}

std::int64_t DatumZeit::UnixSekunden() const {
    auto t = utcTicks_ - UnixAnfang;
    // Rounds down before 1970 too, where plain division would round towards zero: one tick before
    // the epoch gives -1, not 0.
    return t >= 0 ? t / TicksProSekunde : -((-t + TicksProSekunde - 1) / TicksProSekunde);
}

// The offset is looked up for this instant, not for now, so a summer date keeps summer time when
// converted in winter.
DatumZeit DatumZeit::Lokal() const { return MitVersatz(LokalerVersatz(utcTicks_)); }

int DatumZeit::Jahr() const { return KalenderDatum(LokaleTicks()).Jahr; }
int DatumZeit::Monat() const { return KalenderDatum(LokaleTicks()).Monat; }
int DatumZeit::Tag() const { return KalenderDatum(LokaleTicks()).Tag; }
int DatumZeit::Stunde() const { return static_cast<int>(LokaleTicks() % TicksProTag / TicksProStunde); }
int DatumZeit::Minute() const { return static_cast<int>(LokaleTicks() / TicksProMinute % 60); }
int DatumZeit::Sekunde() const { return static_cast<int>(LokaleTicks() / TicksProSekunde % 60); }
std::int64_t DatumZeit::BruchTicks() const { return LokaleTicks() % TicksProSekunde; }
// Day 0, 0001-01-01, is a Monday, hence the added 1. 1970-01-01 is day 719162, and 719163 % 7 = 4
// is Thursday.
int DatumZeit::Wochentag() const { return static_cast<int>((LokaleTicks() / TicksProTag + 1) % 7); }

std::string DatumZeit::Iso() const {
    std::string aus;
    // The longest result has 19 characters for date and time, 8 for the fraction and 6 for the
    // offset.
    aus.reserve(33);
    auto datum = KalenderDatum(LokaleTicks());
    char jahr[16];
    std::snprintf(jahr, sizeof jahr, "%04d", datum.Jahr);
    aus += jahr;
    aus.push_back('-');
    ZweiZiffern(aus, datum.Monat);
    aus.push_back('-');
    ZweiZiffern(aus, datum.Tag);
    aus.push_back('T');
    Uhrzeitteil(aus, Stunde(), Minute(), Sekunde());
    BruchOhneNullen(aus, BruchTicks());
    Versatz(aus, versatz_);
    return aus;
}

// Drops the fraction, and LiesIso does not accept this form, so it cannot serve for storing a
// value.
std::string DatumZeit::Gedruckt() const {
    std::string aus;
    auto datum = KalenderDatum(LokaleTicks());
    ZweiZiffern(aus, datum.Monat);
    aus.push_back('/');
    ZweiZiffern(aus, datum.Tag);
    aus.push_back('/');
    char jahr[16];
    std::snprintf(jahr, sizeof jahr, "%04d", datum.Jahr);
    aus += jahr;
    aus.push_back(' ');
    Uhrzeitteil(aus, Stunde(), Minute(), Sekunde());
    aus.push_back(' ');
    Versatz(aus, versatz_);
    return aus;
}

DatumZeit DatumZeit::LiesIso(std::string_view text) {
    Leser l(text, "Zeitangabe");
    int jahr = static_cast<int>(l.Ziffern(4, 4));
    l.Erwarte('-');
    int monat = static_cast<int>(l.Ziffern(2, 2));
    l.Erwarte('-');
    int tag = static_cast<int>(l.Ziffern(2, 2));
    std::int64_t stunde = 0, minute = 0, sekunde = 0, bruch = 0;
    // Stays empty when the text names no offset, which must remain distinct from an explicit zero:
    // "Z" means UTC, nothing means local time.
    std::optional<int> versatz;
    if (l.Nimm('T')) {
        stunde = l.Ziffern(2, 2);
        l.Erwarte(':');
        minute = l.Ziffern(2, 2);
        if (l.Nimm(':')) {
            sekunde = l.Ziffern(2, 2);
            if (l.Nimm('.')) bruch = l.Bruch();
        }
        if (l.Nimm('Z')) {
            versatz = 0;
        } else if (l.Ist('+') || l.Ist('-')) {
            // Tries the minus first; otherwise the comma expression consumes the plus and yields
            // 1.
            int vorzeichen = l.Nimm('-') ? -1 : (l.Nimm('+'), 1);
            auto vs = l.Ziffern(2, 2);
            l.Erwarte(':');
            auto vm = l.Ziffern(2, 2);
            // Only a coarse test: "+14:30" passes here, is refused by AusUtcTicks as 870 minutes,
            // and becomes a FormatFehler in the catch below.
            if (vs > 14 || vm > 59) l.Fehlerhaft();
            versatz = vorzeichen * static_cast<int>(vs * 60 + vm);
        }
    }
    if (!l.AmEnde() || jahr < 1 || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat) ||
        stunde > 23 || minute > 59 || sekunde > 59)
        l.Fehlerhaft();
    std::int64_t lokal = TicksAusDatum(jahr, monat, tag) + stunde * TicksProStunde + minute * TicksProMinute +
                         sekunde * TicksProSekunde + bruch;
    int v;
    if (versatz) {
        v = *versatz;
    } else {
        // The local offset that holds at this clock time: guess with the offset at the clock time
        // read as UTC, then correct once.
        v = LokalerVersatz(lokal);
        // The second lookup matters near a clock change. If a zone goes from +01:00 to +02:00 at
        // 01:00 UTC, local 01:30 that day is first guessed as +02:00; looking again at 23:30 UTC
        // gives the right +01:00.
        v = LokalerVersatz(lokal - std::int64_t{v} * TicksProMinute);
    }
    try {
        return AusUtcTicks(lokal - std::int64_t{v} * TicksProMinute, v);
    } catch (const ArgumentFehler&) {
        // Turns a range error into the format error callers expect from bad text; VersucheIso
        // catches only that type.
        l.Fehlerhaft();
    }
}

std::optional<DatumZeit> DatumZeit::VersucheIso(std::string_view text) {
    try {
        return LiesIso(text);
    } catch (const FormatFehler&) {
        return std::nullopt;
    }
}

int LokalerVersatz(std::int64_t utcTicks) {
    auto sekunden = static_cast<std::time_t>((utcTicks - UnixAnfang) / TicksProSekunde);
    std::tm teile{};
    // When the system cannot convert the instant, local time is treated as UTC instead of failing.
    if (localtime_r(&sekunden, &teile) == nullptr) return 0;
    // The system reports seconds, and a part of a minute is dropped: 3208 seconds give 53 minutes.
    return static_cast<int>(teile.tm_gmtoff / 60);
}

}  // namespace orvane::plattform
