/*
 * Looks a kind up in the fixed list; a missing kind yields false.
 */
#include "modell/ressourcen/ChatArten.h"

#include <algorithm>

namespace orvane::modell {

bool ChatArten::IstAndere(const std::optional<std::string>& art) {
    return art && std::find(Andere.begin(), Andere.end(), *art) != Andere.end();
}

}  // namespace orvane::modell
