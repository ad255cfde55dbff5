#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

// Conversation groups: project names that begin with the group prefix.
class Gespraeche {
public:
    static constexpr std::string_view Praefix = "gespraeche/";

    // True when the name begins with the prefix (exact) and has at least one more character.
    static bool IstGruppe(const std::optional<std::string>& name);
};

}  // namespace orvane::modell
