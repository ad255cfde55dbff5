#pragma once

#include <utility>

namespace orvane::bilder::av1 {

// The loop-restoration filter's parameters that the unit syntax needs already; the filter itself
// comes with the post-filters.
class Av1LoopRestoration {
public:
    // (r, e) of pass 0 or 1 of a self-guided parameter set; r = 0 switches the pass off.
    static std::pair<int, int> Satzparameter(int set, int pass);
};

}  // namespace orvane::bilder::av1
