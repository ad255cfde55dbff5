/*
 * Reduces folder picker options to a checked copy, in which a missing title becomes an empty
 * string and the original stays unchanged.
 */
#include "ui/eingabe/OrdnerOptionen.h"

#include "ui/eingabe/Dateiauswahlhilfe.h"

namespace orvane::ui {

OrdnerOptionen OrdnerOptionen::Geprueft() const {
    return OrdnerOptionen{
        .Titel = std::string(plattform::Text::Anfang(Titel.value_or(""), TitelLaenge)),
        .Mehrfach = Mehrfach,
        .Startpfad = Dateiauswahlhilfe::Startpfad(Startpfad),
    };
}

}  // namespace orvane::ui
