/*
 * Translates rights to words and back through two separate lists, which must agree for a round
 * trip.
 */
#include "modell/austausch/Recht.h"

namespace orvane::modell {

std::optional<std::string> Rechtswort::Von(Recht recht) {
    switch (recht) {
        case Recht::Lesen: return "lesen";
        case Recht::Schreiben: return "schreiben";
        case Recht::Steuern: return "steuern";
    }
    // Reached by numbers outside 1 to 3, such as a value-initialised Recht.
    return std::nullopt;
}

std::optional<Recht> Rechtswort::Aus(std::string_view wort) {
    if (wort == "lesen") return Recht::Lesen;
    if (wort == "schreiben") return Recht::Schreiben;
    if (wort == "steuern") return Recht::Steuern;
    return std::nullopt;
}

}  // namespace orvane::modell
