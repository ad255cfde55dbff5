#include "modell/ModellJson.h"
#include "modell/bau/Reinigung.h"

namespace orvane::modell {

std::string Reinigung::Schreibe(const ReinigungsEingabe& eingabe) { return ModellJson::Schreibe(eingabe); }

}  // namespace orvane::modell
