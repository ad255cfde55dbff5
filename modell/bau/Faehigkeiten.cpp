/*
 * Recognises capability questions by their rule-name prefix and derives the capability and the
 * answer path.
 */
#include "modell/bau/Faehigkeiten.h"

namespace orvane::modell {

bool Faehigkeiten::Ist(std::optional<std::string_view> vorschrift) {
    return vorschrift && vorschrift->size() > Praefix.size() && vorschrift->starts_with(Praefix);
}

std::string Faehigkeiten::Name(std::string_view vorschrift) {
    // Clamped because substr throws out_of_range when the text is shorter than the prefix.
    return std::string(vorschrift.substr(std::min(vorschrift.size(), Praefix.size())));
}

std::string Faehigkeiten::Antwort(std::int64_t nr) { return "artefakte/steuerhof/" + std::to_string(nr) + "/antwort.md"; }

}  // namespace orvane::modell
