/*
 * Throws the shared argument errors, passing the parameter name both inside the German message and
 * separately; an empty meldung selects the default range text.
 */
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

void FehltArgument(const std::string& parameter) {
    throw plattform::ArgumentFehler("Der Wert für „" + parameter + "“ fehlt.", parameter);
}

void AusserhalbBereich(const std::string& parameter, const std::string& meldung) {
    throw plattform::BereichsFehler(
        meldung.empty() ? "Der Wert für „" + parameter + "“ liegt ausserhalb des erlaubten Bereichs." : meldung,
        parameter);
}

}  // namespace orvane::ui
