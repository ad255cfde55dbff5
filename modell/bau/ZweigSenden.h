#pragma once

#include <string>
#include <string_view>

namespace orvane::modell {

// Branches that travel between computers for a review.
class ZweigSenden {
public:
    // The reference into which a reviewing helper fetches a branch that arrives in a bundle.
    static std::string ReviewReferenz(std::string_view zweig) { return "refs/steuerhof/zweige/" + std::string(zweig); }
};

}  // namespace orvane::modell
