#pragma once

// Where a visual's children reach vertically, in the visual's coordinates, so that a walk can
// skip the leading and trailing runs of a long list that lie above or below what it looks for
// without testing each child. `Unten[i]` is the lowest edge among children 0..i, `Oben[i]` the
// highest among children i..end. The drawing walk keeps them over the children's ink, where a
// child whose ink is unknown counts as reaching everywhere; the hit test over their areas, where
// a child counts as reaching everywhere unless every visual of its subtree hits only inside its
// own area. Valid while the owner's extents stay valid.

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::ui {

struct Kinderindex {
    struct Spannen {
        std::vector<double> Unten;
        std::vector<double> Oben;
        bool Gueltig = false;

        // The children [anfang, ende) that may reach [lo, hi]. A margin of a whole unit keeps
        // rounding from skipping a child the exact test would take.
        void Suche(double lo, double hi, int& anfang, int& ende) const {
            const double rand = 1 + 1e-9 * std::max(std::fabs(lo), std::fabs(hi));
            anfang = static_cast<int>(std::lower_bound(Unten.begin(), Unten.end(), lo - rand) - Unten.begin());
            ende = static_cast<int>(std::upper_bound(Oben.begin(), Oben.end(), hi + rand) - Oben.begin());
            if (ende < anfang) ende = anfang;
        }
    };
    Spannen Tinte;
    Spannen Treffer;

    void Verwirf() {
        Tinte.Gueltig = false;
        Treffer.Gueltig = false;
    }
};

}  // namespace orvane::ui
