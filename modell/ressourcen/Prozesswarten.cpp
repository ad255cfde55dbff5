#include "modell/ressourcen/Prozesswarten.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<std::string> Prozesswarten::Name(const std::optional<std::string>& text) {
    std::string_view name = text ? Text::Getrimmt(*text) : std::string_view();
    if (name.size() >= 4 && Text::GleichOhneFall(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
    if (name.empty() || name.size() > NameHoechstens) return std::nullopt;
    for (char c : name) {
        bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
        if (!erlaubt) return std::nullopt;
    }
    return std::string(name);
}

}  // namespace orvane::modell
