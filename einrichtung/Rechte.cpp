/*
 * Gives a right its word, with "steuern" as the fallback.
 */
#include "einrichtung/Rechte.h"

namespace orvane::einrichtung {

std::string Rechte::Wort(modell::Recht recht) { return modell::Rechtswort::Von(recht).value_or("steuern"); }

}  // namespace orvane::einrichtung
