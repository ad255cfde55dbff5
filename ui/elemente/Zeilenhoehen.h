#pragma once

// Row heights of a long list of which only some rows were ever measured. Only rows whose height
// differs from the base height are stored; unmeasured rows are estimated from the average
// deviation of the measured ones, and a prefix sum over the deviations, extended lazily, keeps
// offsets cheap while scrolling. Memory stays bounded: at most 1,000,000 deviation rows and 4,096
// measured ranges before the index starts anew.

#include <cstdint>
#include <utility>
#include <vector>

namespace orvane::ui {

class Zeilenhoehen {
public:
    int Anzahl() const { return anzahl_; }
    void SetzeAnzahl(int anzahl);
    double Grundhoehe() const { return grundhoehe_; }
    void SetzeGrundhoehe(double hoehe);

    double Schaetzung() const;
    void Leere();
    void Setze(int zeile, double hoehe);
    double Hoehe(int zeile) const;
    double Oben(int zeile);
    int IndexBei(double versatz);

    int BereichBei(int zeile) const;
    std::int64_t GemesseneVor(int zeile) const;
    void Gemessen(int zeile);
    double SummeVor(int k);
    void Verwerfe(int k);

private:
    int anzahl_ = 0;
    double grundhoehe_ = 1;
    std::vector<int> zeilen_;
    std::vector<double> abweichungen_;
    double summe_ = 0;
    std::vector<double> praefix_{0.0};
    int gueltig_ = 0;
    std::vector<std::pair<int, int>> bereiche_;  // [start, end)
    std::int64_t gemessen_ = 0;
};

}  // namespace orvane::ui
