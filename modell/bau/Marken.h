#pragma once

#include <optional>
#include <string_view>

namespace orvane::modell {

// Line markers of the answers that AI agents write ("Urteil: gut", "Befund: ...").
class Marken {
public:
    // The trimmed rest of `zeile` after `marke` when the line begins with the marker in any
    // letter case and the rest is not empty; otherwise nothing. The marker is compared code
    // point by code point, so the rest starts where the line's own spelling of it ends.
    static std::optional<std::string_view> Nach(std::string_view zeile, std::string_view marke);
    // The same, also with an empty rest.
    static std::optional<std::string_view> NachAuchLeer(std::string_view zeile, std::string_view marke);
};

}  // namespace orvane::modell
