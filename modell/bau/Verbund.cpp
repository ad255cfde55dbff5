#include "modell/bau/Verbund.h"

#include "plattform/Text.h"

namespace orvane::modell {

std::pair<std::string, std::optional<std::string>> Verbund::RechnerUndKnoten(const std::optional<std::string>& label) {
    std::string text(plattform::Text::Getrimmt(label.value_or("")));
    auto at = text.rfind(" @");
    if (at == std::string::npos || at == 0) return {text, std::nullopt};
    std::string_view rest = std::string_view(text).substr(at + 2);
    std::string_view code = rest.substr(0, 2);
    // The node code pattern [a-z]{2}, checked by hand: the two bytes may split a code point.
    bool istCode = code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
    if (!istCode) return {text, std::nullopt};
    if (rest.size() == 2 || rest[2] == ' ') return {text.substr(0, at), std::string(code)};
    return {text, std::nullopt};
}

}  // namespace orvane::modell
