/*
 * Holds the build kinds and package forms open to foreign orders and answers exact, case-sensitive
 * membership in them.
 */
#include "modell/bau/Fremdauftraege.h"

#include <algorithm>

namespace orvane::modell {

const std::vector<std::string>& Fremdauftraege::Arten() {
    // Built on the first call; the returned reference then stays valid until the program ends.
    static const std::vector<std::string> arten{"dotnet", "cmake", "cargo", "npm", "docker"};
    return arten;
}

const std::vector<std::string>& Fremdauftraege::Formen() {
    static const std::vector<std::string> formen{"zip", "tar.gz", "datei", "nupkg", "abbild", "dmg", "pkg"};
    return formen;
}

bool Fremdauftraege::IstArt(std::string_view art) {
    return std::find(Arten().begin(), Arten().end(), art) != Arten().end();
}

bool Fremdauftraege::IstForm(std::string_view form) {
    return std::find(Formen().begin(), Formen().end(), form) != Formen().end();
}

}  // namespace orvane::modell
