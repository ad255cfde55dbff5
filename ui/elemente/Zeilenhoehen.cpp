/*
 * Keeps the heights of list rows as deviations from a base height, and turns a row into its offset
 * and an offset back into a row. Setze records a measurement in two places: the row's range in
 * bereiche_ and, if the height differs, the sorted parallel arrays zeilen_ and abweichungen_ with
 * their total summe_. Oben adds up three parts from that state, and IndexBei searches on Oben.
 * praefix_ is a cache over abweichungen_, so a change there has to be followed by Verwerfe.
 */
#include "ui/elemente/Zeilenhoehen.h"

#include <algorithm>
#include <cmath>

namespace orvane::ui {

namespace {
constexpr int maxAbweichungen = 1'000'000;
constexpr std::size_t maxBereiche = 4096;
constexpr double maxVersatz = 1e15;
}  // namespace

void Zeilenhoehen::SetzeAnzahl(int anzahl) {
    anzahl = std::max(anzahl, 0);
    // A different count throws the measurements away, even when rows are merely appended.
    if (anzahl == anzahl_) return;
    anzahl_ = anzahl;
    Leere();
}

void Zeilenhoehen::SetzeGrundhoehe(double hoehe) {
    if (!std::isfinite(hoehe) || hoehe <= 0) hoehe = 1;
    if (hoehe == grundhoehe_) return;
    grundhoehe_ = hoehe;
    Leere();
}

// Base height plus the mean deviation of the measured rows. With base 20 and two rows measured at
// 30 and 20, summe_ is 10 and the estimate 25.
double Zeilenhoehen::Schaetzung() const {
    if (gemessen_ > 0 && summe_ != 0) return grundhoehe_ + summe_ / static_cast<double>(gemessen_);
    return grundhoehe_;
}

void Zeilenhoehen::Leere() {
    zeilen_.clear();
    abweichungen_.clear();
    summe_ = 0;
    praefix_.assign(1, 0.0);
    gueltig_ = 0;
    bereiche_.clear();
    gemessen_ = 0;
}

void Zeilenhoehen::Setze(int zeile, double hoehe) {
    if (zeile < 0 || zeile >= anzahl_) return;
    if (!std::isfinite(hoehe) || hoehe <= 0) hoehe = 0;
    // Comes before the search below, because it may empty the arrays when the ranges are used up;
    // an iterator taken earlier would then dangle.
    Gemessen(zeile);
    const double abweichung = hoehe - grundhoehe_;
    auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), zeile);
    auto pos = static_cast<std::size_t>(it - zeilen_.begin());
    if (it == zeilen_.end() || *it != zeile) {
        if (abweichung == 0) return;
        if (zeilen_.size() > static_cast<std::size_t>(maxAbweichungen - 1)) {
            Leere();
            Gemessen(zeile);
            pos = 0;
        }
        zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(pos), zeile);
        abweichungen_.insert(abweichungen_.begin() + static_cast<std::ptrdiff_t>(pos), abweichung);
        summe_ += abweichung;
    } else {
        if (abweichungen_[pos] == abweichung) return;
        summe_ -= abweichungen_[pos];
        if (abweichung == 0) {
            zeilen_.erase(it);
            abweichungen_.erase(abweichungen_.begin() + static_cast<std::ptrdiff_t>(pos));
            // Removes what rounding may have left in the total after repeated adding and
            // subtracting.
            if (zeilen_.empty()) summe_ = 0;
        } else {
            abweichungen_[pos] = abweichung;
            summe_ += abweichung;
        }
    }
    // praefix_[0] to praefix_[pos] sum the deviations before pos and stay usable; later entries
    // are recomputed on demand.
    Verwerfe(static_cast<int>(pos));
}

double Zeilenhoehen::Hoehe(int zeile) const {
    auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), zeile);
    if (it != zeilen_.end() && *it == zeile) return grundhoehe_ + abweichungen_[static_cast<std::size_t>(it - zeilen_.begin())];
    if (BereichBei(zeile) >= 0) return grundhoehe_;
    return Schaetzung();
}

// Rows before a at base height, plus the estimated surplus of the unmeasured ones, plus the stored
// deviations. With the numbers at Schaetzung, Oben(4) is 80 + 2 * 5 + 10 = 100, the same as 30 +
// 20 + 25 + 25.
double Zeilenhoehen::Oben(int zeile) {
    const int a = std::clamp(zeile, 0, anzahl_);
    double oben = a * grundhoehe_;
    if (gemessen_ > 0 && summe_ != 0)
        oben += static_cast<double>(a - GemesseneVor(a)) * (Schaetzung() - grundhoehe_);
    if (!zeilen_.empty()) {
        auto k = std::lower_bound(zeilen_.begin(), zeilen_.end(), a) - zeilen_.begin();
        oben += SummeVor(static_cast<int>(k));
    }
    return std::min(oben, maxVersatz);
}

int Zeilenhoehen::IndexBei(double versatz) {
    if (anzahl_ == 0) return -1;
    if (!zeilen_.empty()) {
        // Finds the last row whose top does not exceed versatz, so of several rows sharing a top
        // (height 0) the last one wins. mitte is rounded up, otherwise tief = mitte would make no
        // progress with two rows left.
        int tief = 0, hoch = anzahl_ - 1;
        while (tief < hoch) {
            const int mitte = tief + (hoch - tief + 1) / 2;
            if (Oben(mitte) <= versatz) tief = mitte;
            else hoch = mitte - 1;
        }
        return tief;
    }
    const double zeile = std::floor(versatz / grundhoehe_);
    if (!(zeile > 0)) return 0;
    if (zeile >= anzahl_ - 1) return anzahl_ - 1;
    return static_cast<int>(zeile);
}

int Zeilenhoehen::BereichBei(int zeile) const {
    auto it = std::upper_bound(bereiche_.begin(), bereiche_.end(), zeile,
                               [](int z, const std::pair<int, int>& b) { return z < b.first; });
    if (it == bereiche_.begin()) return -1;
    --it;
    return zeile < it->second ? static_cast<int>(it - bereiche_.begin()) : -1;
}

std::int64_t Zeilenhoehen::GemesseneVor(int zeile) const {
    std::int64_t n = 0;
    for (const auto& [start, ende] : bereiche_) {
        if (start >= zeile) break;
        n += std::min(zeile, ende) - start;
    }
    return n;
}

// Ranges stay sorted and separated by a gap: row 3 joins [0, 3) and [4, 6) into [0, 6). If a new
// range no longer fits, the index restarts with this row alone.
void Zeilenhoehen::Gemessen(int zeile) {
    if (BereichBei(zeile) >= 0) return;
    ++gemessen_;
    auto nach = std::upper_bound(bereiche_.begin(), bereiche_.end(), zeile,
                                 [](int z, const std::pair<int, int>& b) { return z < b.first; });
    const bool beruehrtVor = nach != bereiche_.begin() && std::prev(nach)->second == zeile;
    const bool beruehrtNach = nach != bereiche_.end() && nach->first == zeile + 1;
    if (beruehrtVor && beruehrtNach) {
        std::prev(nach)->second = nach->second;
        bereiche_.erase(nach);
    } else if (beruehrtNach) {
        nach->first = zeile;
    } else if (beruehrtVor) {
        std::prev(nach)->second = zeile + 1;
    } else if (bereiche_.size() < maxBereiche) {
        bereiche_.insert(nach, {zeile, zeile + 1});
    } else {
        Leere();
        bereiche_.push_back({zeile, zeile + 1});
        gemessen_ = 1;
    }
}

double Zeilenhoehen::SummeVor(int k) {
    k = std::clamp(k, 0, static_cast<int>(abweichungen_.size()));
    if (praefix_.size() < static_cast<std::size_t>(k) + 1) praefix_.resize(static_cast<std::size_t>(k) + 1);
    for (int i = gueltig_; i < k; ++i)
        praefix_[static_cast<std::size_t>(i) + 1] = praefix_[static_cast<std::size_t>(i)] + abweichungen_[static_cast<std::size_t>(i)];
    gueltig_ = std::max(gueltig_, k);
    return praefix_[static_cast<std::size_t>(k)];
}

void Zeilenhoehen::Verwerfe(int k) {
    gueltig_ = std::min(gueltig_, std::max(k, 0));
    praefix_.resize(std::min(praefix_.size(), zeilen_.size() + 1));
    gueltig_ = std::min(gueltig_, static_cast<int>(praefix_.size()) - 1);
}

}  // namespace orvane::ui
