#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orvane::modell {

// A federation of central services: each node is named by a two-letter lower-case code, and a
// computer of another node is labelled with its name, " @" and the code, optionally followed by
// a blank and further text ("Laptop @bs (Büro)").
class Verbund {
public:
    // The computer name and the node code of a label; a label without a valid node mark gives
    // the whole trimmed label and no code.
    static std::pair<std::string, std::optional<std::string>> RechnerUndKnoten(const std::optional<std::string>& label);
};

}  // namespace orvane::modell
