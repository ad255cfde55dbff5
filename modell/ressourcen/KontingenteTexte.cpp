/*
 * Turns a computed quota state into German sentences: Grund gives the reason for a refusal, Text
 * describes the whole state. Both work on shares where 1 is the full allowance, and both print
 * instants through Zeitpunkt, which converts to Zurich time first. No clock is read and nothing is
 * stored, so the result depends on the arguments alone.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "modell/ressourcen/Kontingente.h"

namespace orvane::modell {

using plattform::DatumZeit;

namespace {

constexpr double Tagesanteil = 0.14;
constexpr double Reserve = 0.9;
constexpr double Toleranz = 1e-9;

// 01:00 UTC on the last Sunday of the month.
DatumZeit LetzterSonntag(int jahr, int monat) {
    static constexpr int Tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Starts on the month's last day and steps back at most six days; weekday 0 is Sunday.
    DatumZeit tag = DatumZeit::Aus(jahr, monat, Tage[monat - 1], 1);
    while (tag.Wochentag() != 0) tag = tag - std::chrono::hours(24);
    return tag;
}

std::string Zeitpunkt(DatumZeit utc) {
    DatumZeit z = Kontingente::Zuerich(utc);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d. %02d:%02d", z.Tag(), z.Monat(), z.Stunde(), z.Minute());
    return text;
}

}  // namespace

DatumZeit Kontingente::Zuerich(DatumZeit utc) {
    int jahr = utc.Utc().Jahr();
    bool sommer = utc >= LetzterSonntag(jahr, 3) && utc < LetzterSonntag(jahr, 10);
    return utc.MitVersatz(sommer ? 120 : 60);
}

double Kontingente::Tagesgrenze(const KontingentStand& s) {
    if (!s.AnteilGestern) return Tagesanteil;
    // After 0.10 yesterday, today's limit is 0.14 + 0.04 = 0.18; after 0.20 it stays 0.14, since
    // overuse is not deducted.
    return Tagesanteil + std::max(0.0, Tagesanteil - *s.AnteilGestern);
}

std::string Kontingente::Prozent(double x) {
    // nearbyint follows the current rounding mode, by default half to even: 0.125 becomes 12.5 and
    // prints "12 %".
    return std::to_string(static_cast<long long>(std::nearbyint(x * 100))) + " %";
}

std::optional<std::string> Kontingente::Grund(const KontingentStand& s, double zusatz) {
    // Comes before the no-limit case, so a resting agent is refused even without a limit.
    if (s.RuhtBis) return s.Ki + ": ruht bis " + Zeitpunkt(*s.RuhtBis);
    if (s.Quelle == KontingentStand::KeineGrenze) return std::nullopt;
    double heute = s.AnteilHeute.value_or(0);
    switch (s.Fenster) {
        case KontingentFenster::Rollend:
            if (heute + zusatz > 1) return s.Ki + ": 5-Stunden-Fenster voll";
            return std::nullopt;
        case KontingentFenster::Tag:
            if (heute + zusatz > 1) return s.Ki + ": Tagesgrenze erreicht";
            // With 0.85 used and 0.10 to add, 0.95 passes the check above but is refused here
            // unless the reserve is free.
            if (!s.ReserveFrei && heute + zusatz > Reserve) return s.Ki + ": Reserve 10 % bis Rücksetzung";
            return std::nullopt;
        default:
            if (s.AnteilWoche && *s.AnteilWoche + zusatz > 1) return s.Ki + ": Wochenkontingent erschöpft";
            // On the last day only the full week's limit counts; the daily limit and the reserve
            // are skipped.
            if (s.LetzterTag) return std::nullopt;
            // The tolerance keeps a sum that just meets the limit from failing through binary
            // rounding.
            if (s.AnteilHeute && *s.AnteilHeute + zusatz > Tagesgrenze(s) + Toleranz)
                return s.Ki + ": heute " + Prozent(Tagesgrenze(s)) + " erreicht";
            if (s.AnteilWoche && !s.ReserveFrei && *s.AnteilWoche + zusatz > Reserve)
                return s.Ki + ": 10 % bleiben für den letzten Tag";
            return std::nullopt;
    }
}

std::string Kontingente::Text(const KontingentStand& s) {
    if (s.Quelle == KontingentStand::KeineGrenze) {
        std::string text = s.Ki + ": keine Grenze eingetragen";
        if (s.RuhtBis) text += " · ruht bis " + Zeitpunkt(*s.RuhtBis);
        return text;
    }
    // Indexed with Sunday as 0. The weekday is taken after conversion to match the printed date:
    // Sunday 23:30 UTC shows as "Mo".
    static constexpr const char* Wochentage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    bool rollend = s.Fenster == KontingentFenster::Rollend;
    std::vector<std::string> teile;
    if (s.AnteilHeute) {
        if (s.Fenster == KontingentFenster::Tag) teile.push_back("heute " + Prozent(*s.AnteilHeute) + " der Tagesgrenze");
        else if (rollend) teile.push_back("letzte 5 h " + Prozent(*s.AnteilHeute));
        else teile.push_back("heute " + Prozent(*s.AnteilHeute));
    }
    if (s.AnteilWoche) teile.push_back("Woche " + Prozent(*s.AnteilWoche));
    if (s.Ruecksetzung)
        teile.push_back(std::string(rollend ? "wieder Platz ab" : "Rücksetzung") + " " +
                        Wochentage[Zuerich(*s.Ruecksetzung).Wochentag()] + " " + Zeitpunkt(*s.Ruecksetzung));
    if (!rollend) teile.push_back(s.ReserveFrei ? "Reserve frei" : "Reserve gilt");
    if (s.RuhtBis) teile.push_back("ruht bis " + Zeitpunkt(*s.RuhtBis));
    std::string text = s.Ki + ": ";
    for (std::size_t i = 0; i < teile.size(); ++i) text += (i ? " · " : "") + teile[i];
    return text + " (" + s.Quelle + ")";
}

}  // namespace orvane::modell
