/*
 * Gives the UI stack this program's fixed identity, unless one is already set.
 */
#include "einrichtung/OrvaneKennung.h"

#include "ui/kern/Anwendungskennung.h"

namespace orvane::einrichtung {

void OrvaneKennung::Setze() { ui::Anwendungskennung::SetzeFallsLeer(Wert); }

}  // namespace orvane::einrichtung
