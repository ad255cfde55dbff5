/*
 * Turns track limits and the children's wishes into sizes and offsets along one direction.
 * Erweitere grows content-sized tracks, Verteile splits what is left among the star tracks, and
 * SchliesseMessenAb adds up the length to ask for. Ordne repeats the split for the final length
 * and lays the tracks end to end. On an unbounded axis it relies on the SternInhalt that
 * SchliesseMessenAb stored.
 */
#include "ui/elemente/Grid_Achse.h"

#include <algorithm>
#include <cmath>

#include "ui/elemente/Saettigend.h"

namespace orvane::ui {

namespace {
double Klemme(double w, double lo, double hi) { return std::min(std::max(w, lo), hi); }
}  // namespace

void Grid_Achse::bereiteSpur(Spur& s) {
    // A minimum above the maximum wins, which also keeps Klemme's bounds in order.
    s.Maximum = std::max(s.Maximum, s.Minimum);
    s.SternInhalt = 0;
    s.Untergrenze = s.Minimum;
    s.Groesse = s.Einheit == GridUnitType::Pixel ? Klemme(s.Wert, s.Minimum, s.Maximum) : s.Minimum;
    s.Versatz = 0;
}

bool Grid_Achse::WieAuto(int i) const {
    switch (Item(i).Einheit) {
        case GridUnitType::Auto: return true;
        case GridUnitType::Star: return unbegrenzt_;
        default: return false;
    }
}

bool Grid_Achse::HatStern(int start, int spanne) const {
    if (unbegrenzt_) return false;
    for (int i = start; i < start + spanne; ++i)
        if (Item(i).Einheit == GridUnitType::Star) return true;
    return false;
}

double Grid_Achse::Summe(int start, int spanne) const {
    double s = 0;
    for (int i = start; i < start + spanne; ++i) s = SPlus(s, Item(i).Groesse);
    return s;
}

// One content-sized track makes the room infinite, since its size may still grow. Bounded star
// tracks count with their current Groesse, which is just the minimum until Verteile has run.
double Grid_Achse::Platz(int start, int spanne) const {
    for (int i = start; i < start + spanne; ++i)
        if (WieAuto(i)) return std::numeric_limits<double>::infinity();
    return Summe(start, spanne);
}

void Grid_Achse::Erweitere(int start, int spanne, double gewuenscht) {
    if (spanne == 1) {
        Spur& s = spur(start);
        if (s.Einheit == GridUnitType::Star) s.SternInhalt = std::max(s.SternInhalt, gewuenscht);
        if (WieAuto(start)) s.Groesse = Klemme(std::max(s.Groesse, gewuenscht), s.Minimum, s.Maximum);
        return;
    }
    double rest = gewuenscht - Summe(start, spanne);
    // The lacking length is split evenly over content-sized tracks below their maximum; further
    // rounds hand on what a full track could not take. Wish 100 over sizes 10 and 20, the first
    // capped at 30: 35 each gives 30 and 55, then the remaining 15 makes the second 70.
    for (int runde = 0; runde < spanne && rest > 0; ++runde) {
        int j = 0;
        for (int i = start; i < start + spanne; ++i)
            if (WieAuto(i) && Item(i).Groesse < Item(i).Maximum) ++j;
        if (j == 0) break;
        const double teil = rest / j;
        for (int i = start; i < start + spanne; ++i) {
            Spur& s = spur(i);
            if (!WieAuto(i) || s.Groesse >= s.Maximum) continue;
            const double neu = std::min(SPlus(s.Groesse, teil), s.Maximum);
            rest -= neu - s.Groesse;
            s.Groesse = neu;
        }
    }
}

void Grid_Achse::Verteile(double verfuegbar) {
    for (int i = 0; i < anzahl_; ++i) spur(i).Fest = spur(i).Einheit != GridUnitType::Star;
    // Each round freezes star tracks that a bound moved off their share: the raised ones if they
    // take more than the capped ones give back, else the capped ones. For length 100 and two
    // weights of 1, one with minimum 70, shares of 50 become 70 and 50; the first freezes and the
    // second then gets 30.
    for (int runde = 0; runde <= anzahl_; ++runde) {
        double belegt = 0, gewichte = 0;
        for (int i = 0; i < anzahl_; ++i) {
            if (spur(i).Fest)
                belegt = SPlus(belegt, spur(i).Groesse);
            else
                gewichte = SPlus(gewichte, spur(i).Wert);
        }
        const double rest = std::max(verfuegbar - belegt, 0.0);
        double ueber = 0, unter = 0;
        for (int i = 0; i < anzahl_; ++i) {
            Spur& s = spur(i);
            if (s.Fest) continue;
            s.Anteil = gewichte > 0 ? s.Wert / gewichte * rest : 0;
            s.Groesse = Klemme(s.Anteil, s.Untergrenze, s.Maximum);
            if (s.Groesse > s.Anteil) ueber = SPlus(ueber, s.Groesse - s.Anteil);
            if (s.Groesse < s.Anteil) unter = SPlus(unter, s.Anteil - s.Groesse);
        }
        const double bilanz = ueber - unter;
        if (bilanz == 0) return;
        bool gesetzt = false;
        for (int i = 0; i < anzahl_; ++i) {
            Spur& s = spur(i);
            if (s.Fest) continue;
            if (bilanz > 0 ? s.Groesse > s.Anteil : s.Groesse < s.Anteil) s.Fest = gesetzt = true;
        }
        if (!gesetzt) return;
    }
}

double Grid_Achse::SchliesseMessenAb() {
    double summe = 0;
    for (int i = 0; i < anzahl_; ++i) {
        const Spur& s = spur(i);
        const bool stern = s.Einheit == GridUnitType::Star;
        // A bounded star track asks for its content, not its share: given 200 while its child
        // wishes 40, it counts as 40.
        summe = SPlus(summe, stern && !unbegrenzt_ ? Klemme(s.SternInhalt, s.Minimum, s.Maximum) : s.Groesse);
    }
    // Ordne uses this as a floor, so a star track does not shrink below its measured content.
    if (unbegrenzt_)
        for (int i = 0; i < anzahl_; ++i)
            if (spur(i).Einheit == GridUnitType::Star) spur(i).SternInhalt = spur(i).Groesse;
    return summe;
}

void Grid_Achse::Ordne(double endlaenge) {
    for (int i = 0; i < anzahl_; ++i) {
        Spur& s = spur(i);
        s.Untergrenze =
            s.Einheit == GridUnitType::Star && unbegrenzt_ ? std::max(s.Minimum, s.SternInhalt) : s.Minimum;
    }
    Verteile(endlaenge);
    double versatz = 0;
    for (int i = 0; i < anzahl_; ++i) {
        spur(i).Versatz = versatz;
        versatz = SPlus(versatz, spur(i).Groesse);
    }
}

}  // namespace orvane::ui
