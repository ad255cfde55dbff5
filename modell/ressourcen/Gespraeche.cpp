/*
 * Tells group names from others: "gespraeche/a" counts, null and the bare "gespraeche/" do not.
 */
#include "modell/ressourcen/Gespraeche.h"

namespace orvane::modell {

bool Gespraeche::IstGruppe(const std::optional<std::string>& name) {
    return name && name->size() > Praefix.size() && std::string_view(*name).substr(0, Praefix.size()) == Praefix;
}

}  // namespace orvane::modell
