/*
 * Joins the parts as given, without checking or normalising them; the name should already be
 * normalised.
 */
#include "modell/ressourcen/Prozesswarten.h"

namespace orvane::modell {

std::string Prozesswarten::Verweis(std::string_view name, std::string_view rechner, std::string_view hinweis) {
    return "prozess:" + std::string(name) + "@" + std::string(rechner) + " · " + std::string(hinweis);
}

}  // namespace orvane::modell
