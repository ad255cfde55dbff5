#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

// The product's own release numbers (four dot-separated parts of 1 to 9 decimal digits, compared
// part by part as numbers) and the packages a release publishes.
class Fassungen {
public:
    // The runtime identifiers of releases, in publishing order.
    static const std::vector<std::string>& Rids();
    // "melden-" and each runtime identifier, then "melden-" + each Windows identifier + "-tgz".
    static const std::vector<std::string>& Melder();

    static bool Gueltig(std::optional<std::string_view> text);
    // Negative, zero or positive as `a` is lower than, equal to or higher than `b`; both must be
    // valid (an invalid one compares as lower than any valid one).
    static int Vergleiche(std::string_view a, std::string_view b);
};

}  // namespace orvane::modell
