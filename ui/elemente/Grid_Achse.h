/*
 * Keeps the tracks of one direction from measuring through arranging. Bereite loads the limits and
 * must come first, because every later step reads the tracks it resets. Sizes then change in place
 * in spuren_, and Schreibe copies the results back into the definitions once Ordne has set the
 * offsets.
 */
#pragma once

// The solver of one grid direction. Measure first sizes fixed and content-sized tracks, then
// shares what remains among the star tracks; an axis measured against an infinite length
// ("unbounded") treats star tracks like automatic ones.

#include <limits>
#include <vector>

#include "ui/elemente/DefinitionBase.h"

namespace orvane::ui {

class Grid_Achse {
public:
    struct Spur {
        GridUnitType Einheit = GridUnitType::Star;
        double Wert = 1;
        double Minimum = 0;
        double Maximum = std::numeric_limits<double>::infinity();
        double Groesse = 0;
        // On a bounded axis, the largest wish among children that sit in this track alone; after
        // an unbounded measure, the track's measured size.
        double SternInhalt = 0;
        double Versatz = 0;
        double Untergrenze = 0;
        // The share before clamping. Verteile compares it with Groesse to see which bound took
        // effect.
        double Anteil = 0;
        bool Fest = false;
    };

    Grid_Achse() : spuren_(1) {}

    template <class Definitionen>
    void Bereite(const Definitionen& definitionen, bool unbegrenzt) {
        // Without definitions there is still one track, which keeps the star defaults of Spur, so
        // cell 0 exists.
        const int n = definitionen.Count() > 0 ? definitionen.Count() : 1;
        // The vector grows but never shrinks, so loops must stop at anzahl_ and not at its size.
        if (static_cast<int>(spuren_.size()) < n) spuren_.resize(static_cast<std::size_t>(n));
        anzahl_ = n;
        unbegrenzt_ = unbegrenzt;
        for (int i = 0; i < n; ++i) {
            Spur& s = spuren_[static_cast<std::size_t>(i)];
            s = Spur{};
            if (definitionen.Count() > 0) {
                const DefinitionBase& d = definitionen.Item(i);
                s.Einheit = d.Laenge().Einheit;
                s.Wert = d.Laenge().Value;
                s.Minimum = d.Minimum();
                s.Maximum = d.Maximum();
            }
            bereiteSpur(s);
        }
    }

    int Anzahl() const { return anzahl_; }
    bool Unbegrenzt() const { return unbegrenzt_; }
    const Spur& Item(int i) const { return spuren_[static_cast<std::size_t>(i)]; }

    bool WieAuto(int spur) const;
    bool HatStern(int start, int spanne) const;
    double Summe(int start, int spanne) const;
    double Platz(int start, int spanne) const;
    void Erweitere(int start, int spanne, double gewuenscht);
    void Verteile(double verfuegbar);
    double SchliesseMessenAb();
    void Ordne(double endlaenge);

    template <class Definitionen>
    void Schreibe(Definitionen& definitionen) const {
        // Both limits are needed: the implicit track has no definition to write to, and the
        // definitions may have changed in number since Bereite.
        for (int i = 0; i < definitionen.Count() && i < anzahl_; ++i) {
            DefinitionBase& d = definitionen.Item(i);
            d.actualSize_ = spuren_[static_cast<std::size_t>(i)].Groesse;
            d.offset_ = spuren_[static_cast<std::size_t>(i)].Versatz;
        }
    }

private:
    static void bereiteSpur(Spur& s);
    Spur& spur(int i) { return spuren_[static_cast<std::size_t>(i)]; }

    std::vector<Spur> spuren_;
    int anzahl_ = 1;
    bool unbegrenzt_ = false;
};

}  // namespace orvane::ui
