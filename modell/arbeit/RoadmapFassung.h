#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/arbeit/RoadmapFassungsEingabe.h"

namespace orvane::modell {

// The input of a roadmap-release order and the git tag and commit message of its change.
class RoadmapFassung {
public:
    // The input as read, or null when the text is blank, no model JSON of the record, or names
    // an invalid product, release number or git state. Never raises.
    static std::optional<RoadmapFassungsEingabe> Lies(const std::optional<std::string>& json);
    // The product lower-cased, "-v", the release number: "kasse-v2.3.1.140".
    static std::string Tag(std::string_view produkt, std::string_view fassung);
    // Subject line, an empty line, and the line naming the release and the identifiers, ending in
    // a line feed.
    static std::string Commitnachricht(std::string_view produkt, std::string_view fassung,
                                       const std::vector<std::string>& kennungen);
};

}  // namespace orvane::modell
