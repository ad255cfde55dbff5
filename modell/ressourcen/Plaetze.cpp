/*
 * Tests an effort text against the fixed list, so new levels need no change here.
 */
#include "modell/ressourcen/Plaetze.h"

#include <algorithm>

namespace orvane::modell {

bool Plaetze::GueltigerAufwand(std::optional<std::string_view> aufwand) {
    return aufwand && std::find(Aufwaende.begin(), Aufwaende.end(), *aufwand) != Aufwaende.end();
}

}  // namespace orvane::modell
