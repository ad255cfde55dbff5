/*
 * Maps the typed words for the release trigger to Anstossart and back, accepting several spellings
 * per value but writing just one.
 */
#include "modell/mcp/Fassungsanstoss.h"

#include "plattform/Text.h"

namespace orvane::modell {

std::optional<Anstossart> Fassungsanstoss::Art(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string wort = plattform::Text::Klein(plattform::Text::Getrimmt(*text));
    if (wort == "automatisch" || wort == "auto" || wort == "immer") return Anstossart::Automatisch;
    // Inner spacing must match one of these spellings; two blanks between the words make it
    // unknown.
    if (wort == "nur dringend" || wort == "nur-dringend" || wort == "nurdringend" || wort == "dringend")
        return Anstossart::NurDringend;
    if (wort == "aus" || wort == "nie") return Anstossart::Aus;
    return std::nullopt;
}

// Each name is among the words Art accepts, so a written setting can be read back.
std::string Fassungsanstoss::Name(Anstossart art) {
    switch (art) {
        case Anstossart::Automatisch: return "automatisch";
        case Anstossart::Aus: return "aus";
        default: return "nur dringend";
    }
}

}  // namespace orvane::modell
