#pragma once

// Where a visual's children reach vertically, in the visual's coordinates, so that the drawing
// walk can skip the leading and trailing runs of a long list that lie above or below every
// drawn rectangle without testing each child. `Unten[i]` is the lowest ink edge among children
// 0..i, `Oben[i]` the highest among children i..end; a child whose ink is unknown counts as
// reaching everywhere. Valid while the owner's extents stay valid.

#include <vector>

namespace orvane::ui {

struct Kinderindex {
    std::vector<double> Unten;
    std::vector<double> Oben;
    bool Gueltig = false;
};

}  // namespace orvane::ui
